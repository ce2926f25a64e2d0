#include "platform/Workspace.h"

#include "platform/Bundle.h"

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
    return QProcess::startDetached(program, {});
#endif
}

} // namespace platform
