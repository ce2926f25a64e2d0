#include "strings/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace StringUtil {

QString doubleToIntString(double x)
{
    // The largest double below one half: adding 0.5 itself would carry 0.49999999999999994 up to 1.
    constexpr double kJustBelowHalf = 0.49999999999999994;
    // The C library's own "%.0f": it keeps the sign of a negative zero.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(x + std::copysign(kJustBelowHalf, x)));
    return QString::fromLatin1(buffer, std::clamp(length, 0, int(sizeof buffer) - 1));
}

} // namespace StringUtil
