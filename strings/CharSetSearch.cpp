#include "strings/CharSetSearch.h"

#include <algorithm>

namespace StringUtil {

bool allInCharSet(const QString& text, const CharSet& set)
{
    return std::all_of(text.cbegin(), text.cend(), [&set](QChar character) { return set.contains(character); });
}

} // namespace StringUtil
