#pragma once

#include "strings/CharSet.h"

#include <QString>

// Runs of count consecutive characters of a set, alone or bounded by characters of other sets: the
// address parser finds a street number this way. Each answers the index of the run's first
// character, or -1; a count below 1 is a caller's mistake and finds nothing.
namespace StringUtil {

// The first run of count characters of set.
qint64 firstCharInCharSet(const QString& text, const CharSet& set, qint64 count);

// The first run of count characters of set that comes right after characters of beforeSet (or at the
// very start, when directBegin). A character that ends a failed attempt is not looked at again.
qint64 firstCharInCharSetBeforeCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& beforeSet,
                                       bool directBegin);

// The first run of count characters of set followed by a character of afterSet (or by the end of the
// text, when directEnd). After a run followed by anything else, that next character is skipped.
qint64 firstCharInCharSetAfterCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& afterSet,
                                      bool directEnd);

// The first run of exactly count characters of set, after characters of beforeSet (or at the very
// start, when directBegin) and followed by a character of afterSet (or by the end, when directEnd).
qint64 firstCharInCharSet(const QString& text, const CharSet& set, qint64 count, const CharSet& beforeSet,
                          bool directBegin, const CharSet& afterSet, bool directEnd);

} // namespace StringUtil
