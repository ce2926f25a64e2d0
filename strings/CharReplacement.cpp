#include "strings/CharReplacement.h"

#include "strings/ByteCharacter.h"
#include "strings/MutableReplacement.h"

namespace StringUtil {

namespace {

// Each character is replaced by one character: the copy is changed in place, in one pass.
template <typename Replaced> QString replacingOneByOne(const QString& text, Replaced isReplaced, char replacement)
{
    if (text.isNull())
        return QString();
    const QChar by = characterOfByte(replacement);
    QString copy = text;
    QChar* const begin = copy.data();
    for (QChar* unit = begin; unit != begin + copy.size(); ++unit) {
        if (isReplaced(*unit))
            *unit = by;
    }
    return copy;
}

// The state of a protected replacement: a protect character turns protection on or off and is never
// replaced itself.
class Protection
{
public:
    explicit Protection(char protect) : _protect(characterOfByte(protect)) {}

    bool protects(QChar character)
    {
        if (character == _protect)
            _on = !_on;
        return _on || character == _protect;
    }

private:
    QChar _protect;
    bool _on = false;
};

} // namespace

QString replaceChar(const QString& text, char character, char replacement)
{
    const QChar replaced = characterOfByte(character);
    return replacingOneByOne(
        text, [replaced](QChar unit) { return unit == replaced; }, replacement);
}

QString replaceChar(const QString& text, char character, char replacement, char protect)
{
    const QChar replaced = characterOfByte(character);
    Protection protection(protect);
    return replacingOneByOne(
        text, [&](QChar unit) { return !protection.protects(unit) && unit == replaced; }, replacement);
}

QString replaceCharInCharSet(const QString& text, const CharSet& set, char replacement)
{
    return replacingOneByOne(
        text, [&set](QChar unit) { return set.contains(unit); }, replacement);
}

QString replaceCharInCharSet(const QString& text, const CharSet& set, char replacement, char protect)
{
    Protection protection(protect);
    return replacingOneByOne(
        text, [&](QChar unit) { return !protection.protects(unit) && set.contains(unit); }, replacement);
}

QString stringByReplacingOccurrencesOfCharacterSet(const QString& text, const CharSet& set, const QString& replacement)
{
    qsizetype last = text.size() - 1;
    while (last >= 0 && !set.contains(text.at(last)))
        --last;
    if (last < 0)
        return text;
    QString copy = text;
    BVAdditions::replaceOccurrencesOfCharacterSet(copy, set, replacement, TextRange{0, last + 1});
    return copy;
}

} // namespace StringUtil
