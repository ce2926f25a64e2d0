#include "dialogs/UDialog.h"

#include "base/DisplayError.h"
#include "dialogs/BVAlert.h"
#include "dialogs/LegacyPanel.h"
#include "platform/Action.h"
#include "platform/DialogPresenter.h"

#include <QTimer>
#include <QWidget>

namespace {

// Shows a confirmation alert as a sheet on the controller's window and hands the response code on.
void beginConfirmationSheet(platform::DialogRequest alert, QObject* window, std::function<void(qint64)> answered)
{
    alert.window = UDialog::windowOf(window);
    platform::DialogPresenter::current().beginSheet(
        alert, [answered = std::move(answered)](qsizetype index) { answered(BVAlert::responseCode(index)); });
}

// Sends the yes action of a removal when the removing button is pressed, at the next turn of the event
// loop, once the sheet has gone.
void confirmRemoval(const platform::DialogRequest& alert, qint64 removingCode, QObject* window,
                    const QString& yesSelector)
{
    const QPointer<QObject> controller = window;
    beginConfirmationSheet(alert, window, [controller, removingCode, yesSelector](qint64 code) {
        if (code != removingCode || !controller || yesSelector.isEmpty())
            return;
        QTimer::singleShot(0, controller,
                           [controller, yesSelector] { platform::sendAction(controller, yesSelector, nullptr); });
    });
}

} // namespace

QWidget* UDialog::windowOf(QObject* windowController)
{
    if (!windowController)
        return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(windowController))
        return widget->window();
    QWidget* window = nullptr;
    QMetaObject::invokeMethod(windowController, "window", Qt::DirectConnection, Q_RETURN_ARG(QWidget*, window));
    return window;
}

UDialog* UDialog::initWithButton1(const QString& button1, const QString& button2, const QString& button3,
                                  const QString& title, const QString& message, QObject* window, QObject* delegate,
                                  const QString& button1Selector, const QString& button2Selector,
                                  const QString& button3Selector, const QString& endSelector, bool, QSizeF)
{
    QWidget* sheetWindow = windowOf(window);
    if (platform::DialogPresenter::current().windowHasSheet(sheetWindow))
        return nullptr;
    if (!button3.isEmpty() && button2.isEmpty()) {
        displayError(kErrorThirdButtonWithoutSecond);
        return nullptr;
    }
    if (!button2.isEmpty() && button1.isEmpty()) {
        displayError(kErrorSecondButtonWithoutFirst);
        return nullptr;
    }

    auto* dialog = new UDialog();
    dialog->_button1Selector = button1Selector;
    dialog->_button2Selector = button2Selector;
    dialog->_button3Selector = button3Selector;
    dialog->_endSelector = endSelector;
    dialog->_delegate = delegate;

    // Whether it is large or not, a sheet shows the same panel on the controller's window; without a
    // window it is an application-modal panel that does not block the caller.
    const LegacyPanel panel(title, message, button1, button2, button3);
    platform::DialogRequest request = panel.request();
    request.window = sheetWindow;
    platform::DialogPresenter::current().beginSheet(
        request, [dialog, panel](qsizetype index) { dialog->finished(nullptr, panel.answerOf(index), nullptr); });
    return dialog;
}

UDialog::~UDialog()
{
    _delegate = nullptr;
}

void UDialog::finished(QObject*, qint64 returnCode, void*)
{
    if (returnCode == LegacyPanel::kOtherReturn)
        sendAction(_button3Selector);
    else if (returnCode == LegacyPanel::kDefaultReturn)
        sendAction(_button1Selector);
    else if (returnCode == LegacyPanel::kAlternateReturn)
        sendAction(_button2Selector);
    sendAction(_endSelector);
    // Outlives this call-back, which may still be on the stack of the action it sent.
    deleteLater();
}

void UDialog::sendAction(const QString& selector)
{
    platform::sendAction(_delegate, selector, this);
}

void UDialog::displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                 const QString& message, QObject* window, QObject* delegate, const QString& yesSelector,
                                 const QString& noSelector, const QString& endSelector, bool largeWindow,
                                 QSizeF windowSize)
{
    initWithButton1(button1, button2, QString(), title, message, window, delegate, yesSelector, noSelector, QString(),
                    endSelector, largeWindow, windowSize);
}

void UDialog::displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                 const QString& message, QObject* window, const QString& yesSelector,
                                 const QString& noSelector, const QString& endSelector, bool largeWindow,
                                 QSizeF windowSize)
{
    displayWithButton1(button1, button2, title, message, window, window, yesSelector, noSelector, endSelector,
                       largeWindow, windowSize);
}

void UDialog::displayWithButton1(const QString& button1, const QString& button2, const QString& title,
                                 const QString& message, QObject* window, const QString& yesSelector,
                                 const QString& noSelector, const QString& endSelector, bool largeWindow)
{
    displayWithButton1(button1, button2, title, message, window, yesSelector, noSelector, endSelector, largeWindow,
                       largeWindow ? kLargeWindowSize : QSizeF());
}

void UDialog::displayOKTitle(const QString& title, const QString& message, QObject* window)
{
    displayWithButton1(QStringLiteral("kBoutonOK"), QString(), title, message, window, QString(), QString(), QString(),
                       false, QSizeF());
}

void UDialog::displayOKTitle(const QString& title, const QString& message, QObject* window, QSizeF windowSize)
{
    displayWithButton1(QStringLiteral("kBoutonOK"), QString(), title, message, window, QString(), QString(), QString(),
                       true, windowSize);
}

void UDialog::displayQuitTitle(const QString& title, const QString& message, QObject* window,
                               const QString& yesSelector)
{
    displayWithButton1(QStringLiteral("kBoutonQuitter"), QString(), title, message, window, yesSelector, QString(),
                       QString(), false);
}

void UDialog::displayYesNoTitle(const QString& title, const QString& message, QObject* window,
                                const QString& yesSelector, const QString& noSelector, const QString& endSelector,
                                bool largeWindow)
{
    displayWithButton1(QStringLiteral("kBoutonOui"), QStringLiteral("kBoutonNon"), title, message, window, yesSelector,
                       noSelector, endSelector, largeWindow);
}

void UDialog::displayYesNoTitle(const QString& title, const QString& message, QObject* window,
                                const QString& yesSelector)
{
    displayYesNoTitle(title, message, window, yesSelector, QString(), QString(), false);
}

void UDialog::displayDisableTitle(const QString& title, const QString& message, QObject* window,
                                  const QString& yesSelector, bool largeWindow)
{
    displayWithButton1(QStringLiteral("BVBtnDesactiver"), QStringLiteral("kBoutonAnnuler"), title, message, window,
                       yesSelector, QString(), QString(), largeWindow);
}

void UDialog::displayEnableTitle(const QString& title, const QString& message, QObject* window,
                                 const QString& yesSelector, bool largeWindow)
{
    displayWithButton1(QStringLiteral("BVBtnReactiver"), QStringLiteral("kBoutonAnnuler"), title, message, window,
                       yesSelector, QString(), QString(), largeWindow);
}

void UDialog::displaySaveCancelTitle(const QString& title, const QString& message, QObject* window,
                                     const QString& yesSelector, const QString& noSelector, const QString& endSelector,
                                     bool)
{
    const QPointer<QObject> controller = window;
    beginConfirmationSheet(BVAlert::alertWithMessageDestructiveSecondButton(title, message,
                                                                            QStringLiteral("kBoutonEnregistrer"),
                                                                            QStringLiteral("kBoutonPasEnregistrer")),
                           window, [controller, yesSelector, noSelector, endSelector](qint64 code) {
                               if (code == BVAlert::kFirstButtonReturn)
                                   platform::sendAction(controller, yesSelector, nullptr);
                               else if (code == BVAlert::kFirstButtonReturn + 1)
                                   platform::sendAction(controller, noSelector, nullptr);
                               platform::sendAction(controller, endSelector, nullptr);
                           });
}

void UDialog::displayRemoveTitle(const QString& title, const QString& message, QObject* window,
                                 const QString& yesSelector, bool)
{
    confirmRemoval(BVAlert::alertWithMessageDestructiveFirstButton(title, message, QStringLiteral("kBoutonSupprimer"),
                                                                   QStringLiteral("kBoutonAnnuler")),
                   BVAlert::kFirstButtonReturn, window, yesSelector);
}

void UDialog::displayRemoveTitle2(const QString& title, const QString& message, QObject* window,
                                  const QString& yesSelector, bool)
{
    confirmRemoval(BVAlert::alertWithMessageDestructiveSecondButton(
                       title, message, QStringLiteral("kBoutonPasSupprimer"), QStringLiteral("kBoutonSupprimer")),
                   BVAlert::kFirstButtonReturn + 1, window, yesSelector);
}
