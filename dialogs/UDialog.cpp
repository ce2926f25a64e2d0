/*
 * Shows a one-button message alert on the main thread. displayOKTitle hands runMessage to
 * runOnMainThreadAndWait. That function runs the work at once when there is no application or the
 * caller is already on the main thread. Otherwise it queues the work to the application object and
 * blocks on a semaphore until the work has run.
 */
#include "dialogs/UDialog.h"

#include "platform/DialogPresenter.h"
#include "text/UText.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

namespace {

void runOnMainThreadAndWait(const std::function<void()>& work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QSemaphore answered;
    // The lambda captures work and answered by reference. The acquire below keeps this frame alive
    // until release has run.
    QMetaObject::invokeMethod(application, [&work, &answered] {
        work();
        answered.release();
    }, Qt::QueuedConnection);
    answered.acquire();
}

void runMessage(const QString& title, const QString& message, const QString& buttonKey)
{
    platform::DialogRequest request;
    request.kind = platform::DialogKind::Alert;
    if (!title.isNull())
        request.messageText = UText::localizedString(title);
    request.informativeText = message.isEmpty() ? QStringLiteral(" ") : UText::localizedString(message);
    request.buttons = {{UText::localizedString(buttonKey)}};
    platform::DialogPresenter::current().runModal(request);
}

} // namespace

void UDialog::displayOKTitle(const QString& title, const QString& message)
{
    runOnMainThreadAndWait([&] { runMessage(title, message, QStringLiteral("kBoutonOK")); });
}
