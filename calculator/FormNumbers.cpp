#include "calculator/FormNumbers.h"

#include "shell/BVNbFormatter.h"

#include <limits>

qint64 formInteger(const BVNbFormatter& formatter, const QString& text)
{
    double value = 0;
    if (!formatter.getObjectValue(&value, text, nullptr))
        return 0;
    // The formatter accepts no negative number.
    constexpr double kLimit = 9.2233720368547758e18;
    return value >= kLimit ? std::numeric_limits<qint64>::max() : static_cast<qint64>(value);
}
