#pragma once

#include "strings/CharSet.h"

#include <QString>

// Copies of a text with characters replaced. The character of an 8-bit argument is the one "%c"
// writes; whole UTF-16 units are compared. A null text (nil) gives a null text.
namespace StringUtil {

QString replaceChar(const QString& text, char character, char replacement);
// Leaves alone what stands between two protect characters (the protect characters stay); an
// unmatched protect character protects the rest of the text. A protect character is never replaced.
QString replaceChar(const QString& text, char character, char replacement, char protect);

QString replaceCharInCharSet(const QString& text, const CharSet& set, char replacement);
// Protects as replaceChar does.
QString replaceCharInCharSet(const QString& text, const CharSet& set, char replacement, char protect);

// The text itself when it has no character of the set; otherwise a copy with each of them replaced
// by the replacement text.
QString stringByReplacingOccurrencesOfCharacterSet(const QString& text, const CharSet& set, const QString& replacement);

} // namespace StringUtil
