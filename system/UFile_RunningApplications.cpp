#include "platform/Bundle.h"
#include "platform/RunningApplications.h"
#include "system/UFile.h"

#ifdef Q_OS_MACOS
#include "base/TextFormat.h"
#endif

namespace {

const QString kFamilyPrefix = QStringLiteral("com.brenvik.");

// The family's utilities application keeps no document: quitting every application ends it at once.
const QString kUtilities = QStringLiteral("com.brenvik.Utilitaires");

// The family's auxiliary tools that never count as an opened application and are never asked to quit:
// quitting would interrupt their work (an update, a backup, an installation, a transfer, the server).
const QSet<QString>& strictAllowedApps()
{
    static const QSet<QString> allowed{
        QStringLiteral("com.brenvik.MiseAJour"),    QStringLiteral("com.brenvik.Sauvegarde"),
        QStringLiteral("com.brenvik.Installation"), QStringLiteral("com.brenvik.Licences"),
        QStringLiteral("com.brenvik.Assistant"),    QStringLiteral("com.brenvik.Serveur"),
        QStringLiteral("com.brenvik.Transfert"),    QStringLiteral("com.brenvik.Archives"),
    };
    return allowed;
}

// The same with the tools that may be quit at any time but never count as an opened application: the
// utilities, the converter of old files and the agenda.
const QSet<QString>& lenientAllowedApps()
{
    static const QSet<QString> allowed =
        strictAllowedApps() +
        QSet<QString>{kUtilities, QStringLiteral("com.brenvik.Convertisseur"), QStringLiteral("com.brenvik.Agenda")};
    return allowed;
}

QString firstOpenedAppName(const QSet<QString>& allowedApps)
{
    const QList<platform::RunningApplication> opened = UFile::_brenvikOpenedAppsWithAllowedApps(allowedApps);
    return opened.isEmpty() ? QString() : opened.first().name;
}

} // namespace

QList<platform::RunningApplication> UFile::_brenvikOpenedAppsWithAllowedApps(const QSet<QString>& allowedApps)
{
    platform::RunningApplications& running = platform::RunningApplications::current();
    const QString ownBundle = platform::Bundle::main().path();
    QList<platform::RunningApplication> opened;
    for (const platform::RunningApplication& application : running.processes()) {
        // This copy never counts; another copy of the same application elsewhere does.
        if (application.bundlePath.isEmpty() || application.bundlePath == ownBundle)
            continue;
        if (application.bundleIdentifier.isEmpty() || !application.bundleIdentifier.startsWith(kFamilyPrefix) ||
            allowedApps.contains(application.bundleIdentifier))
            continue;
        // Listed a moment ago, it may have ended since.
        if (application.pid > 0 && !running.isAlive(application.pid))
            continue;
        opened.append(application);
    }
    return opened;
}

QString UFile::brenvikAppOpened()
{
    return firstOpenedAppName(lenientAllowedApps());
}

QString UFile::brenvikAppOpenedStrict()
{
    return firstOpenedAppName(strictAllowedApps());
}

bool UFile::quitEveryBrenvikApp()
{
    platform::RunningApplications& running = platform::RunningApplications::current();
    for (const platform::RunningApplication& application : _brenvikOpenedAppsWithAllowedApps(strictAllowedApps())) {
        if (application.bundleIdentifier == kUtilities) {
            running.forceTerminate(application.pid);
            continue;
        }
#ifdef Q_OS_MACOS
        executeNonBlockingAppleScript(
            text::formatText("set chemin to (\"%@\" as POSIX file) as string\ntell application chemin\nquit\nend tell",
                             application.bundlePath));
#else
        // No script engine can ask an application to quit here: the termination signal asks instead.
        running.terminate(application.pid);
#endif
    }
    return true;
}
