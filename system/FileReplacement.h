#pragma once

#include <QByteArray>
#include <QString>

namespace fileReplacement {

// Replaces whatever is at path with data through a temporary file and a rename, keeping the file's
// permissions, so that an interrupted write leaves the old file whole; directly when the folder is not
// writable. On failure error, when given, says why.
bool writeReplacing(const QString& path, const QByteArray& data, QString* error);

} // namespace fileReplacement
