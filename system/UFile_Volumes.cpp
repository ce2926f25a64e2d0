/*
 * Forwards network-volume and alias questions to the platform layer; an empty alias record gets an
 * empty path.
 */
#include "system/UFile.h"

#include "platform/AliasRecord.h"
#include "platform/MountTable.h"

bool UFile::isNetworkVolume(const QString& path)
{
    return platform::isOnNetworkVolume(path);
}

QString UFile::getPathForAlias(const QByteArray& alias)
{
    if (alias.isEmpty())
        return {};
    return platform::resolveAliasRecord(alias);
}
