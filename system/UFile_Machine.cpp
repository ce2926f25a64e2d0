#include "system/UFile.h"

#include "base/TextFormat.h"
#include "platform/SystemFacts.h"

void UFile::getOSXVersion(qint32* versionCode, QString* stringVersion, qint32* version1, qint32* version2,
                          qint32* version3)
{
    const platform::OperatingSystemVersion version = platform::SystemFacts::current().macOSVersion();
    const bool known = version.major >= 11 && version.major <= 19;
    *versionCode = known ? (version.major - 11) * 0x10000 + 0x110000 : 0x990000;
    if (stringVersion)
        *stringVersion = text::formatText("%d.%d", version.major, version.minor);
    if (version1)
        *version1 = version.major;
    if (version2)
        *version2 = version.minor;
    if (version3)
        *version3 = version.patch;
}
