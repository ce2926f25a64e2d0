#pragma once

#include "strings/CharSet.h"

#include <QString>

// Texts with some of their characters taken out. A null text (nil) gives a null text.
namespace StringUtil {

QString deleteInCharSet(const QString& text, const CharSet& set);
QString deleteNotInCharSet(const QString& text, const CharSet& set);
// Keeps "0123456789" only.
QString deleteNonStrictNumericChar(const QString& text);
// Keeps the decimal digits of every script.
QString deleteNonNumericChar(const QString& text);

// Without its first and last characters when the text has at least two, they are the same character
// and that character is in the set (a quoted text loses its quotes); otherwise the text itself.
QString delFirstLastCharIfInCharSet(const QString& text, const CharSet& set);
// Without its leading characters that are in the set, possibly all; the text itself when it does not
// start with one.
QString delFirstCharIfInCharSet(const QString& text, const CharSet& set);

} // namespace StringUtil
