#pragma once

#include <QString>

// The keys of the attribute dictionaries of UFile's file-manager operations, named as on the platform
// whose file manager the family's code was written against.
namespace fileAttributes {

// Of an item.
inline const QString kType = QStringLiteral("NSFileType");                         // one of the type values below
inline const QString kSize = QStringLiteral("NSFileSize");                         // qint64, bytes
inline const QString kModificationDate = QStringLiteral("NSFileModificationDate"); // QDateTime
inline const QString kCreationDate = QStringLiteral("NSFileCreationDate"); // QDateTime, where the system keeps it
inline const QString kPosixPermissions = QStringLiteral("NSFilePosixPermissions");           // qint64, e.g. 0644
inline const QString kOwnerAccountID = QStringLiteral("NSFileOwnerAccountID");               // qint64
inline const QString kGroupOwnerAccountID = QStringLiteral("NSFileGroupOwnerAccountID");     // qint64
inline const QString kOwnerAccountName = QStringLiteral("NSFileOwnerAccountName");           // QString, read only
inline const QString kGroupOwnerAccountName = QStringLiteral("NSFileGroupOwnerAccountName"); // QString, read only
inline const QString kReferenceCount = QStringLiteral("NSFileReferenceCount");               // qint64, read only
inline const QString kSystemNumber = QStringLiteral("NSFileSystemNumber");                   // qint64, read only
inline const QString kSystemFileNumber = QStringLiteral("NSFileSystemFileNumber");           // qint64, read only
inline const QString kExtensionHidden = QStringLiteral("NSFileExtensionHidden");             // bool
inline const QString kCreatorCode = QStringLiteral("NSFileHFSCreatorCode");                  // qint64, four characters
inline const QString kTypeCode = QStringLiteral("NSFileHFSTypeCode");                        // qint64, four characters

// The codes that mark a text document.
inline constexpr qint64 kTextCreatorCode = 1953790068; // 'ttxt'
inline constexpr qint64 kTextTypeCode = 1413830740;    // 'TEXT'

inline const QString kTypeRegular = QStringLiteral("NSFileTypeRegular");
inline const QString kTypeDirectory = QStringLiteral("NSFileTypeDirectory");
inline const QString kTypeSymbolicLink = QStringLiteral("NSFileTypeSymbolicLink");
inline const QString kTypeSocket = QStringLiteral("NSFileTypeSocket");
inline const QString kTypeCharacterSpecial = QStringLiteral("NSFileTypeCharacterSpecial");
inline const QString kTypeBlockSpecial = QStringLiteral("NSFileTypeBlockSpecial");
inline const QString kTypeUnknown = QStringLiteral("NSFileTypeUnknown");

// Of a file system.
inline const QString kSystemSize = QStringLiteral("NSFileSystemSize");           // qint64, bytes
inline const QString kSystemFreeSize = QStringLiteral("NSFileSystemFreeSize");   // qint64, bytes
inline const QString kSystemNodes = QStringLiteral("NSFileSystemNodes");         // qint64
inline const QString kSystemFreeNodes = QStringLiteral("NSFileSystemFreeNodes"); // qint64

} // namespace fileAttributes
