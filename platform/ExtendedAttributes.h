#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The marks a desktop keeps on a file beside its bytes: whether its extension is hidden, and the classic
// four-character creator and type codes of a document. On Linux each is an extended attribute in the
// user namespace: "user.com.brenvik.extension-hidden" ("1"), "user.com.brenvik.creator" and
// "user.com.brenvik.type" (the four characters of the code).
enum class FileMark
{
    ExtensionHidden,
    Creator,
    Type
};

enum class FileMarkOutcome
{
    Done,
    // The file system keeps no such marks: the file itself is fine.
    Unsupported,
    Failed
};

// The attribute's name on this system.
QString fileMarkName(FileMark mark);

// The mark's bytes; nothing when the file has none or its marks cannot be read. A link is not followed.
std::optional<QByteArray> fileMark(const QString& path, FileMark mark);

// Writes the mark, or takes it away when the value is empty (a file without it reads as unmarked).
FileMarkOutcome setFileMark(const QString& path, FileMark mark, const QByteArray& value);

} // namespace platform
