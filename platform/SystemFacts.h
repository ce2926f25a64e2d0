#pragma once

#include "platform/Replaceable.h"

#include <QString>
#include <QStringList>

namespace platform {

struct OperatingSystemVersion
{
    qint32 major = 0;
    qint32 minor = 0;
    qint32 patch = 0;
};

// Facts about the running system, and the fixed system folders the library looks into.
class SystemFacts : public Replaceable<SystemFacts>
{
public:
    virtual ~SystemFacts() = default;
    // The macOS version; every part is 0 where it cannot be read (always on Linux).
    virtual OperatingSystemVersion macOSVersion() const;
    // The data volume that holds the maker's developer marker.
    virtual QString dataVolumeFolder() const;
    // The system's applications folders that are scanned for application bundles.
    virtual QStringList applicationFolders() const;
};

template <> std::unique_ptr<SystemFacts> Replaceable<SystemFacts>::makeDefault();

} // namespace platform
