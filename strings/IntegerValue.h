#pragma once

#include <QString>

namespace StringUtil {

// The platform's integer value of a text: leading white space and newlines skipped, an optional sign,
// then the decimal digits up to the first other character, clamped to the 64-bit range; 0 when no
// digit follows.
qint64 integerValue(const QString& text);

} // namespace StringUtil
