#include "platform/SystemFacts.h"

#include <QDir>
#include <QOperatingSystemVersion>

namespace platform {

template <> std::unique_ptr<SystemFacts> Replaceable<SystemFacts>::makeDefault()
{
    return std::make_unique<SystemFacts>();
}

OperatingSystemVersion SystemFacts::macOSVersion() const
{
#ifdef Q_OS_MACOS
    const auto current = QOperatingSystemVersion::current();
    return {current.majorVersion(), current.minorVersion(), current.microVersion()};
#else
    return {};
#endif
}

QString SystemFacts::dataVolumeFolder() const
{
    return QStringLiteral("/System/Volumes/Data");
}

QStringList SystemFacts::applicationFolders() const
{
#ifdef Q_OS_MACOS
    return {QStringLiteral("/Applications"), QDir::homePath() + QStringLiteral("/Applications")};
#else
    return {QStringLiteral("/opt"), QDir::homePath() + QStringLiteral("/Applications")};
#endif
}

} // namespace platform
