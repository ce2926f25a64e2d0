#pragma once

#include "strings/CharSet.h"
#include "strings/TextRange.h"

#include <QString>

// Changes a text in place.
namespace BVAdditions {

// Replaces, within the range, every character of the set by the replacement (a null one counts as
// empty) and answers how many were replaced. A range that names nothing (kNotFound or a length of 0)
// replaces nothing; a range reaching outside the text is cut to it.
quint64 replaceOccurrencesOfCharacterSet(QString& text, const CharSet& set, const QString& replacement,
                                         TextRange range);
quint64 replaceOccurrencesOfCharacterSet(QString& text, const CharSet& set, const QString& replacement);

} // namespace BVAdditions
