#pragma once

#include "strings/CharSet.h"

#include <QString>

namespace StringUtil {

// The index just after the run of characters of the set that starts at from (from itself when the
// character there is not in the set, the length when the run reaches the end).
inline qsizetype endOfRun(const QString& text, const CharSet& set, qsizetype from)
{
    while (from < text.size() && set.contains(text.at(from)))
        ++from;
    return from;
}

} // namespace StringUtil
