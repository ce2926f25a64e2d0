#pragma once

#include <QString>

namespace StringUtil {

// The activity code (NAF): four ASCII digits and a letter, in either case, without the dot of the
// printed form ("6920Z", not "69.20Z"). An empty text passes. With displayError, a rejection shows
// one alert.
bool checkNAFDisplayError(const QString& text, bool displayError);

} // namespace StringUtil
