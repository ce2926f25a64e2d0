#include "platform/Workspace.h"

#include "platform/Bundle.h"
#include "platform/RunningApplications.h"

#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace platform {

template <> std::unique_ptr<Workspace> Replaceable<Workspace>::makeDefault()
{
    return std::make_unique<DesktopWorkspace>();
}

bool DesktopWorkspace::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopWorkspace::launchApplication(const QString& bundlePath)
{
#ifdef Q_OS_MACOS
    return QProcess::startDetached(QStringLiteral("/usr/bin/open"), {bundlePath});
#else
    const auto bundle = Bundle::at(bundlePath);
    if (!bundle)
        return false;
    const QString executable = bundle->infoText(QStringLiteral("CFBundleExecutable"));
    if (executable.isEmpty())
        return false;
    const QString program = bundlePath + QStringLiteral("/Contents/MacOS/") + executable;
    if (!QFileInfo(program).isExecutable())
        return false;
    // Launching an application that runs never starts a second copy, which would open the same files
    // twice: the running copy stays, as it does when the system brings it forward.
    const QString canonicalBundle = QFileInfo(bundlePath).canonicalFilePath();
    for (const RunningApplication& process : RunningApplications::current().processes()) {
        if (!process.bundlePath.isEmpty() && QFileInfo(process.bundlePath).canonicalFilePath() == canonicalBundle)
            return true;
    }
    return QProcess::startDetached(program, {});
#endif
}

bool DesktopWorkspace::showInFileManager(const QString& folder, const QString& item)
{
#ifdef Q_OS_MACOS
    const QStringList arguments = item.isEmpty() ? QStringList{folder} : QStringList{QStringLiteral("-R"), item};
    return QProcess::startDetached(QStringLiteral("/usr/bin/open"), arguments);
#else
    // Whichever file manager the desktop runs answers on the session bus; without one, the folder opens in
    // the handler of folders.
    if (showWithFileManager(QDBusConnection::sessionBus(), folder, item))
        return true;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
#endif
}

bool showWithFileManager(const QDBusConnection& bus, const QString& folder, const QString& item)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"),
        item.isEmpty() ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
    // The interface takes URIs: spaces and accents percent-encoded.
    call << QStringList{QString::fromLatin1(QUrl::fromLocalFile(item.isEmpty() ? folder : item).toEncoded())}
         << QString();
    return bus.call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace platform
