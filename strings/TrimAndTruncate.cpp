/*
 * Trimming and cutting helpers over UTF-16 units. Negative lengths are clamped to 0 by atLeastZero
 * before any slice is taken, and every cut is bounded by the text's size.
 */
#include "strings/TrimAndTruncate.h"

#include "strings/EndOfRun.h"

#include <algorithm>

namespace StringUtil {

namespace {

qsizetype atLeastZero(qint64 length)
{
    return std::max<qint64>(length, 0);
}

QString trimmedKeepingOneCharacter(const QString& text, const CharSet& set)
{
    // Only a lone plain space is emptied; a lone tab or newline stays, even though the set holds
    // it.
    if (text.size() == 1)
        return text.front() == QLatin1Char(' ') ? QStringLiteral("") : text;
    return trimmedOf(text, set);
}

} // namespace

QString trimmedOf(const QString& text, const CharSet& set)
{
    const qsizetype start = endOfRun(text, set, 0);
    qsizetype end = text.size();
    // The end never passes start, so a text made only of set characters gives an empty result.
    while (end > start && set.contains(text.at(end - 1)))
        --end;
    // Nothing to trim: the argument is handed back without a copy.
    if (start == 0 && end == text.size())
        return text;
    return text.mid(start, end - start);
}

QString stringByEndTrimmingWhitespaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && CharSet::whitespaces().contains(text.at(end - 1)))
        --end;
    return end == text.size() ? text : text.first(end);
}

QString trimSpaces(const QString& text)
{
    return trimmedKeepingOneCharacter(text, CharSet::whitespaces());
}

QString trimSpacesAndNewLines(const QString& text)
{
    return trimmedKeepingOneCharacter(text, CharSet::whitespacesAndNewlines());
}

QString truncateToLength(const QString& text, qint64 length)
{
    // A negative length fails the comparison for any text and is clamped, giving "".
    return text.size() <= length ? text : text.first(atLeastZero(length));
}

QString truncateToExactLength(const QString& text, qint64 length)
{
    const qsizetype exact = atLeastZero(length);
    // A shorter text is padded with spaces up to the exact length, so "ab" with length 4 gives "ab
    // ".
    return text.size() >= exact ? text.first(exact) : text.leftJustified(exact, QLatin1Char(' '));
}

QString truncStringToIndex(const QString& text, qint64 length)
{
    // The bound by the size keeps first() within its range when length exceeds the text.
    return text.first(std::min<qint64>(atLeastZero(length), text.size()));
}

QString leftTruncString(const QString& text, qint64 length)
{
    // Same bound for last(): a length beyond the size gives the whole text.
    return text.last(std::min<qint64>(atLeastZero(length), text.size()));
}

} // namespace StringUtil
