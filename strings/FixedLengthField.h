#pragma once

#include <QString>

namespace StringUtil {

// The text made exactly length characters long, for fixed-width records. A shorter text is padded with
// the character whose Mac OS Roman byte is fill: after it for addCode 1 (left-aligned), before it for
// addCode 0 (right-aligned). A longer text keeps its last length characters for truncCode 0, its first
// ones for truncCode 1. Any other code gives a null text (nil); a negative length reads as 0.
QString fixLenStr(const QString& text, char fill, qint64 length, qint64 addCode, qint64 truncCode);

} // namespace StringUtil
