#pragma once

#include <QChar>

namespace StringUtil {

// The character that the C format "%c" writes for an 8-bit character argument: how the operations
// taking one compare it with a text's characters and how they insert it.
QChar characterOfByte(char byte);

} // namespace StringUtil
