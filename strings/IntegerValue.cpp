/*
 * Reads a leading signed decimal integer the way the platform does, saturating instead of
 * overflowing.
 */
#include "strings/IntegerValue.h"

#include <limits>

namespace StringUtil {

qint64 integerValue(const QString& text)
{
    qsizetype position = 0;
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    bool negative = false;
    if (position < text.size() && (text.at(position) == QLatin1Char('-') || text.at(position) == QLatin1Char('+'))) {
        negative = text.at(position) == QLatin1Char('-');
        ++position;
    }
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool clamped = false;
    for (; position < text.size(); ++position) {
        const char16_t unit = text.at(position).unicode();
        if (unit < u'0' || unit > u'9')
            break;
        const int digit = unit - u'0';
        // Division truncates toward zero, so value stays in range exactly when it is not below
        // this bound. "-9223372036854775808" passes its last digit 8, while a last digit 9 stops
        // here.
        if (value < (kLowest + digit) / 10) {
            clamped = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (clamped)
        return negative ? kLowest : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // A positive "9223372036854775808" accumulates to the lowest value, which has no negation.
    return value == kLowest ? std::numeric_limits<qint64>::max() : -value;
}

} // namespace StringUtil
