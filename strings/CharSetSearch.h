#pragma once

#include "strings/CharSet.h"

#include <QString>

// Questions about which characters of a text belong to a set. Indexes count UTF-16 units; -1 means
// none. A null text reads as the empty text.
namespace StringUtil {

// True for the empty text.
bool allInCharSet(const QString& text, const CharSet& set);

} // namespace StringUtil
