#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Mac OS Roman, the 8-bit encoding of the product family's files (ICU's converter "macintosh").
namespace macRoman {

// The text's bytes, composed (NFC) first, so that canonically equivalent texts give the same bytes.
// Nothing when the text holds a character that Mac OS Roman cannot represent, invisible ones included.
std::optional<QByteArray> encode(const QString& text);
// Every byte value decodes.
QString decode(const QByteArray& bytes);

} // namespace macRoman
