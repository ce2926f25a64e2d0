/*
 * Implements UDialog's modal messages and questions. One-button messages are built by messageAlert
 * and run through the current DialogPresenter, and the first two are sent onto the main thread.
 * The question and button variants go through LegacyPanel, whose return codes 1, 0 and -1 become
 * the bool or code that is answered. Size arguments are ignored, except for the width form, which
 * sets the request's accessory size.
 */
#include "dialogs/UDialog.h"

#include "dialogs/LegacyPanel.h"
#include "dialogs/LocalizedButton.h"
#include "platform/DialogPresenter.h"
#include "text/UText.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

namespace {

// Runs the work on the main thread; from another thread, waits until the main thread has done it.
void runOnMainThreadAndWait(const std::function<void()>& work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QSemaphore answered;
    QMetaObject::invokeMethod(
        application,
        [&work, &answered] {
            work();
            answered.release();
        },
        Qt::QueuedConnection);
    answered.acquire();
}

platform::DialogRequest messageAlert(const QString& title, const QString& message, const QString& buttonKey)
{
    platform::DialogRequest request;
    request.kind = platform::DialogKind::Alert;
    // A null title leaves messageText unset, while an empty but non-null title is still passed
    // through localization.
    if (!title.isNull())
        request.messageText = UText::localizedString(title);
    // An empty message is replaced by a single space instead of being localized.
    request.informativeText = message.isEmpty() ? QStringLiteral(" ") : UText::localizedString(message);
    request.buttons = {dialogs::localizedButton(buttonKey)};
    return request;
}

void runMessageOnMainThread(const QString& title, const QString& message, const QString& buttonKey)
{
    runOnMainThreadAndWait(
        [&] { platform::DialogPresenter::current().runModal(messageAlert(title, message, buttonKey)); });
}

} // namespace

void UDialog::displayOKTitle(const QString& title, const QString& message)
{
    runMessageOnMainThread(title, message, QStringLiteral("kBoutonOK"));
}

void UDialog::displayQuitTitle(const QString& title, const QString& message)
{
    runMessageOnMainThread(title, message, QStringLiteral("kBoutonQuitter"));
}

void UDialog::displayOKTitle(const QString& title, const QString& message, qreal width)
{
    platform::DialogRequest request = messageAlert(title, message, QStringLiteral("kBoutonOK"));
    // The width is rounded to whole units: for example, 300.6 gives an accessory of 301 by 1.
    request.accessorySize = QSize(qRound(width), 1);
    platform::DialogPresenter::current().runModal(request);
}

// The window size never changes how a dialog looks; the argument stays for the callers that pass it.
void UDialog::displayOKTitle(const QString& title, const QString& message, QSizeF)
{
    displayButton(QStringLiteral("kBoutonOK"), title, message, {});
}

void UDialog::displayButton(const QString& button, const QString& title, const QString& message, QSizeF)
{
    // The return code is dropped, since a panel with one button has no choice to report.
    LegacyPanel(title, message, button).run();
}

bool UDialog::displayYesNoTitle(const QString& title, const QString& message)
{
    // Oui is the default button, so this is true only when Oui was pressed. A panel closed without
    // a button counts as Non.
    return LegacyPanel(title, message, QStringLiteral("kBoutonOui"), QStringLiteral("kBoutonNon")).run() ==
           LegacyPanel::kDefaultReturn;
}

bool UDialog::displayButton1(const QString& button1, const QString& button2, const QString& title,
                             const QString& message, QSizeF)
{
    return LegacyPanel(title, message, button1, button2).run() == LegacyPanel::kDefaultReturn;
}

bool UDialog::displayYesNoTitle(const QString& title, const QString& message, QSizeF windowSize)
{
    return displayButton1(QStringLiteral("kBoutonOui"), QStringLiteral("kBoutonNon"), title, message, windowSize);
}

bool UDialog::displayNoYesTitle(const QString& title, const QString& message, QSizeF windowSize)
{
    // The keys are swapped, so Non becomes the default button and true means Non was pressed.
    return displayButton1(QStringLiteral("kBoutonNon"), QStringLiteral("kBoutonOui"), title, message, windowSize);
}

qint64 UDialog::displayButton1(const QString& button1, const QString& button2, const QString& button3,
                               const QString& title, const QString& message, QSizeF)
{
    // Button 3 goes in the alternate slot and button 2 in the other slot. So button 1 answers 1,
    // button 2 answers -1, and button 3 answers 0, as does closing without a button.
    return LegacyPanel(title, message, button1, button3, button2).run();
}
