#pragma once

#include "strings/CharSet.h"

#include <QString>

// Texts cut to a length or freed of surrounding white space. Lengths count UTF-16 units; a negative
// length counts as 0. "The text itself" is the argument handed back without a copy.
namespace StringUtil {

// The text without its trailing white space (Zs and tab); the text itself when it has none.
QString stringByEndTrimmingWhitespaces(const QString& text);
// Trimmed of white space (Zs and tab) at both ends. A text of one character is only emptied when it
// is a plain space: a lone tab comes back as it is.
QString trimSpaces(const QString& text);
// As trimSpaces, with the newlines too.
QString trimSpacesAndNewLines(const QString& text);

// The text itself when not longer than length, else its first length characters.
QString truncateToLength(const QString& text, qint64 length);
// Exactly length characters: cut, or padded with spaces at the end.
QString truncateToExactLength(const QString& text, qint64 length);
// The first length characters.
QString truncStringToIndex(const QString& text, qint64 length);
// The last length characters.
QString leftTruncString(const QString& text, qint64 length);

// Trimmed at both ends of the characters of the set; the text itself when there are none.
QString trimmedOf(const QString& text, const CharSet& set);

} // namespace StringUtil
