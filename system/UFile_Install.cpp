#include "system/UFile.h"

#include "base/DisplayError.h"
#include "strings/IntegerValue.h"

#include <QFileInfo>

namespace {

// A version compared with another is not written as three parts "major.minor.patch": the caller's mistake.
constexpr qint64 kErrorVersionParts = 15844;

} // namespace

bool UFile::checkOldVersion(const QString& path)
{
    // exists() follows links; a dangling link is still an entry at the path.
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

qint64 UFile::compareVersion(const QString& version1, const QString& version2, const QString& release1,
                             const QString& release2)
{
    // QString's equality already takes a null text for "".
    if (version1 == version2 && release1 == release2)
        return 0;
    if (version1.isEmpty())
        return 1;
    const QStringList parts1 = version1.split(QLatin1Char('.'));
    const QStringList parts2 = version2.split(QLatin1Char('.'));
    if (parts1.size() != 3 || parts2.size() != 3) {
        displayError(kErrorVersionParts);
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        const qint64 part1 = StringUtil::integerValue(parts1[i]);
        const qint64 part2 = StringUtil::integerValue(parts2[i]);
        if (part1 != part2)
            return part1 < part2 ? 1 : -1;
    }
    return QString::compare(release1, release2, Qt::CaseSensitive) < 0 ? 1 : -1;
}
