#include "platform/Application.h"

#include "base/Console.h"
#include "platform/DeferredIconStyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

namespace platform {
namespace {

TerminationHandler& terminationHandler()
{
    static TerminationHandler handler;
    return handler;
}

void loadTranslation(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, folder)) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    delete translator;
    logConsole("*** Missing translation %@ in %@", name, folder);
}

} // namespace

void installTranslations()
{
    loadTranslation(QStringLiteral("odovia_fr"), QStringLiteral(":/i18n"));
    loadTranslation(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TerminationHandler setTerminationHandler(TerminationHandler handler)
{
    std::swap(terminationHandler(), handler);
    return handler;
}

void terminateApplication()
{
    if (const auto& handler = terminationHandler()) {
        handler();
        return;
    }
    // Queued, so that the caller (a window closing, a menu action) finishes before the loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

int applicationMain(int argc, char** argv, const std::function<std::unique_ptr<ApplicationDelegate>()>& createDelegate)
{
    QApplication application(argc, argv);
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
    QCoreApplication::setOrganizationName(QStringLiteral("Brenvik"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("brenvik.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Odovia"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenvik.Odovia"));
    // The calculator window decides when the application ends (it asks to terminate when it closes).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installTranslations();

    std::unique_ptr<ApplicationDelegate> delegate = createDelegate();
    if (!delegate)
        return 1;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                     [&delegate] { delegate->applicationWillTerminate(); });
    delegate->applicationWillFinishLaunching();
    QTimer::singleShot(0, &application, [&delegate] { delegate->applicationDidFinishLaunching(); });
    const int status = QApplication::exec();
    delegate.reset();
    return status;
}

} // namespace platform
