#include "system/UFile.h"

#include <QFileInfo>

bool UFile::checkOldVersion(const QString& path)
{
    // exists() follows links; a dangling link is still an entry at the path.
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}
