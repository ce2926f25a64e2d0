/*
 * Normalizes a French mobile number to its ten digits; length and prefix are tested after
 * deleteNonStrictNumericChar has stripped the text.
 */
#include "strings/MobileNumber.h"

#include "strings/CharSetDeletion.h"

namespace StringUtil {

QString mobileTel(const QString& text)
{
    const QString digits = deleteNonStrictNumericChar(text);
    const bool isMobile = digits.startsWith(QLatin1StringView("06")) || digits.startsWith(QLatin1StringView("07"));
    return digits.size() == 10 && isMobile ? digits : QString();
}

} // namespace StringUtil
