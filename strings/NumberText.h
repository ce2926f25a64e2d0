#pragma once

#include <QString>

namespace StringUtil {

// x rounded to an integer, halves away from zero (2.5 gives "3", -2.5 gives "-3"), written with "%.0f":
// a negative value that rounds to zero keeps its sign ("-0").
QString doubleToIntString(double x);

} // namespace StringUtil
