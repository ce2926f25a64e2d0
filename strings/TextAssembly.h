#pragma once

#include <QString>

// Texts made from characters and arrays.
namespace StringUtil {

// count copies of the character whose Mac OS Roman byte is given; "" for a count of 0 or below.
// Reports error 945 and answers "" when the text cannot be allocated.
QString stringWithChar(char character, qint64 count);

} // namespace StringUtil
