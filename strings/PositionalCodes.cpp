/*
 * Counts and orders alphanumeric codes position by position. nextCode and previousCode step a copy
 * through stepFromTheEnd with their own wrap rule; only a wrap out of the first unit makes them
 * change the width.
 */
#include "strings/PositionalCodes.h"

#include <algorithm>

namespace StringUtil {

namespace {

// The character a wrapping character becomes, or 0 for a character that simply steps.
char16_t carriedOf(char16_t unit)
{
    switch (unit) {
    case u'9':
        return u'0';
    case u'z':
        return u'a';
    case u'Z':
        return u'A';
    default:
        return 0;
    }
}

char16_t borrowedOf(char16_t unit)
{
    switch (unit) {
    case u'0':
        return u'9';
    case u'a':
        return u'z';
    case u'A':
        return u'Z';
    default:
        return 0;
    }
}

// The text with its trailing wrapping characters replaced and the character before them stepped by
// step; false when every character wrapped (the text is then wholly replaced).
bool stepFromTheEnd(QString& code, char16_t (*wrapped)(char16_t), int step)
{
    // Scanning from the right, wrapping units are replaced and the scan moves left; the first unit
    // that does not wrap is stepped and ends the scan, so "A19" becomes "A20".
    for (qsizetype index = code.size() - 1; index >= 0; --index) {
        const char16_t unit = code.at(index).unicode();
        const char16_t replacement = wrapped(unit);
        if (replacement == 0) {
            code[index] = QChar(char16_t(unit + step));
            return true;
        }
        code[index] = QChar(replacement);
    }
    return false;
}

} // namespace

qint64 positionSystemCompare(const QString& text, const QString& other)
{
    if (text.size() != other.size())
        return text.size() < other.size() ? -1 : 1;
    // The lengths are equal here, so other's iterator cannot run past its end.
    const auto [mine, theirs] = std::mismatch(text.cbegin(), text.cend(), other.cbegin());
    if (mine == text.cend())
        return 0;
    return mine->unicode() < theirs->unicode() ? -1 : 1;
}

bool isStrictlyGreaterThan(const QString& text, const QString& other)
{
    return positionSystemCompare(text, other) == 1;
}

QString nextCode(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    QString code = text;
    if (stepFromTheEnd(code, carriedOf, +1))
        return code;
    const QChar first = text.front();
    // Every unit wrapped, so the first was "9", "z" or "Z", and it names the leading unit: "Zz"
    // wraps to "Aa" and gives "AAa".
    const QChar leading = first == u'9' ? u'1' : first == u'z' ? u'a' : u'A';
    return leading + code;
}

QString previousCode(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    QString code = text;
    if (stepFromTheEnd(code, borrowedOf, -1))
        return code;
    // Every unit borrowed: "000" has become "999", and since it holds a "0" it is answered
    // unchanged.
    const bool keepsItsWidth = text.contains(u'0') || (text.contains(u'a') && text.contains(u'A'));
    if (keepsItsWidth || code.size() < 2)
        return text;
    return code.sliced(1);
}

} // namespace StringUtil
