#include "fuzz/FuzzSupport.h"
#include "system/UFile.h"

// Versions and releases read from another application's Info.plist, one per line: any text gives an
// answer of -1, 0 or 1; a version compared with itself is 0; two distinct well-formed versions give
// opposite answers both ways round.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietConsole();
    const QStringList lines = fuzz::text(data, size).split(QLatin1Char('\n'));
    const QString version1 = lines.value(0), version2 = lines.value(1);
    const QString release1 = lines.value(2), release2 = lines.value(3);

    const qint64 forward = UFile::compareVersion(version1, version2, release1, release2);
    FUZZ_CHECK(forward == -1 || forward == 0 || forward == 1);
    FUZZ_CHECK(UFile::compareVersion(version1, version1, release1, release1) == 0);

    const bool wellFormed = !version1.isEmpty() && !version2.isEmpty() &&
                            version1.split(QLatin1Char('.')).size() == 3 &&
                            version2.split(QLatin1Char('.')).size() == 3;
    if (wellFormed && forward == 1)
        FUZZ_CHECK(UFile::compareVersion(version2, version1, release2, release1) == -1);
    return 0;
}
