#pragma once

#include <QString>

// File, process and machine services of the product family.
class UFile
{
public:
    UFile() = delete;

    // YES when a file or folder exists at the path; nothing is read.
    static bool checkOldVersion(const QString& path);

    // The macOS version: the code 0x110000 for macOS 11 up to 0x190000 for 19, 0x990000 for any other
    // major version or when it cannot be read; the text "major.minor"; the three numbers.
    // Every reference but the code may be null.
    static void getOSXVersion(qint32* versionCode, QString* stringVersion, qint32* version1, qint32* version2,
                              qint32* version3);
};
