#pragma once

#include "strings/CharSet.h"

#include <QString>

// Texts with some of their characters taken out. A null text (nil) gives a null text.
namespace StringUtil {

QString deleteInCharSet(const QString& text, const CharSet& set);

// Without its first and last characters when the text has at least two, they are the same character
// and that character is in the set (a quoted text loses its quotes); otherwise the text itself.
QString delFirstLastCharIfInCharSet(const QString& text, const CharSet& set);

} // namespace StringUtil
