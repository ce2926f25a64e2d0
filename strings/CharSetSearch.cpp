#include "strings/CharSetSearch.h"

#include "strings/ByteCharacter.h"
#include "strings/EndOfRun.h"

#include <algorithm>

namespace StringUtil {

namespace {

// The first character whose membership of the set is the one given.
qint64 indexOf(const QString& text, const CharSet& set, bool membership)
{
    const auto found = std::find_if(text.cbegin(), text.cend(),
                                    [&](QChar character) { return set.contains(character) == membership; });
    return found == text.cend() ? -1 : found - text.cbegin();
}

} // namespace

qint64 firstChar(const QString& text, char character)
{
    return text.indexOf(characterOfByte(character));
}

qint64 lastChar(const QString& text, char character)
{
    return text.lastIndexOf(characterOfByte(character));
}

bool allInCharSet(const QString& text, const CharSet& set)
{
    return indexOf(text, set, false) < 0;
}

bool noneInCharSet(const QString& text, const CharSet& set)
{
    return indexOf(text, set, true) < 0;
}

bool hasCharInCharSet(const QString& text, const CharSet& set)
{
    return indexOf(text, set, true) >= 0;
}

quint64 countCharInCharSet(const QString& text, const CharSet& set)
{
    return quint64(std::count_if(text.cbegin(), text.cend(), [&](QChar character) { return set.contains(character); }));
}

qint64 firstCharInCharSet(const QString& text, const CharSet& set)
{
    return indexOf(text, set, true);
}

qint64 firstCharNotInCharSet(const QString& text, const CharSet& set)
{
    return indexOf(text, set, false);
}

qint64 lastCharInCharSet(const QString& text, const CharSet& set)
{
    const qint64 first = indexOf(text, set, true);
    return first < 0 ? -1 : endOfRun(text, set, first) - 1;
}

bool inCharSet(const QString& text, const CharSet& set, qint64* first, qint64* last)
{
    const qint64 start = indexOf(text, set, true);
    if (first)
        *first = start;
    if (last)
        *last = start < 0 ? -1 : endOfRun(text, set, start) - 1;
    return start >= 0;
}

QString missingSetFromCharSet(const QString& text, const CharSet& set)
{
    CharSet seen;
    QString missing;
    for (const QChar character : text) {
        if (set.contains(character) || seen.contains(character))
            continue;
        seen.insert(character.unicode());
        missing += character;
    }
    return missing;
}

bool hasCharacter(const QString& text, char16_t found, char16_t stop, qint64 start)
{
    for (qsizetype index = std::max<qint64>(start, 0); index < text.size(); ++index) {
        const char16_t unit = text.at(index).unicode();
        if (unit == found)
            return true;
        if (unit == stop)
            return false;
    }
    return true;
}

} // namespace StringUtil
