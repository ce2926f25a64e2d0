#include "strings/NumberText.h"

#include <cmath>

namespace StringUtil {

QString doubleToIntString(double x)
{
    // The largest double below one half: adding 0.5 itself would carry 0.49999999999999994 up to 1.
    constexpr double kJustBelowHalf = 0.49999999999999994;
    return QString::asprintf("%.0f", std::trunc(x + std::copysign(kJustBelowHalf, x)));
}

} // namespace StringUtil
