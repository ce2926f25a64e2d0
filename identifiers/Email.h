#pragma once

#include <QString>

namespace StringUtil {

// A plausible e-mail address: letters, digits, "_" and "-" in runs joined by single dots on both sides
// of one "@", the domain ending in a dot and 2 to 6 letters. The empty text passes; a text with a
// space never does.
bool checkEmail(const QString& text);

} // namespace StringUtil
