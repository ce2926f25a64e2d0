#pragma once

#include <QString>

// Texts written as the codes of their UTF-16 units, and read back.
namespace StringUtil {

// Each unit as two upper-case hexadecimal digits (more above 0xFF): "AZ" gives "415A".
QString toHexString(const QString& text);
// Each unit as three decimal digits (more above 999): "A" gives "065".
QString toDecString(const QString& text);
// Pairs of hexadecimal digits from the start, each giving the character of that code; a trailing odd
// character is ignored. A pair that is not two hexadecimal digits gives U+FFFD.
QString fromHexString(const QString& text);
// Groups of three decimal digits; a trailing shorter group is ignored, a group that is not three
// decimal digits gives U+FFFD.
QString fromDecString(const QString& text);

} // namespace StringUtil
