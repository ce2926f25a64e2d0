#pragma once

#include <QString>

namespace StringUtil {

// The ten digits of a French mobile number, whatever separates them ("06 12 34 56 78" gives
// "0612345678"): only the digits "0" to "9" count, there must be exactly ten and they must begin with
// "06" or "07". Any other text gives a null text (nil).
QString mobileTel(const QString& text);

} // namespace StringUtil
