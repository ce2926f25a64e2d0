#pragma once

#include "strings/CharSet.h"

#include <QString>

// Where characters of a set, or a given character, are in a text. Indexes count UTF-16 units; -1
// means none. A null text reads as the empty text.
namespace StringUtil {

// The character of an 8-bit argument is the one "%c" writes; whole units are compared.
qint64 firstChar(const QString& text, char character);
qint64 lastChar(const QString& text, char character);

// True for the empty text.
bool allInCharSet(const QString& text, const CharSet& set);
// True for the empty text.
bool noneInCharSet(const QString& text, const CharSet& set);
bool hasCharInCharSet(const QString& text, const CharSet& set);
quint64 countCharInCharSet(const QString& text, const CharSet& set);
qint64 firstCharInCharSet(const QString& text, const CharSet& set);
qint64 firstCharNotInCharSet(const QString& text, const CharSet& set);

// The index of the last character of the first run of characters of the set.
qint64 lastCharInCharSet(const QString& text, const CharSet& set);
// Whether the text has a character of the set; first and last (either may be null) receive the
// bounds of the first run of them, or -1 both.
bool inCharSet(const QString& text, const CharSet& set, qint64* first, qint64* last);

// The distinct characters of the text that are not in the set, each once, in the order they first
// appear.
QString missingSetFromCharSet(const QString& text, const CharSet& set);

// Scanning from start: true at the first found, false at the first stop (found is tested first);
// true when neither comes or start is past the end. A negative start counts as 0.
bool hasCharacter(const QString& text, char16_t found, char16_t stop, qint64 start);

} // namespace StringUtil
