#include "base/DisplayError.h"
#include "strings/TrimAndTruncate.h"
#include "text/UText.h"

#include <algorithm>

namespace {

// truncateToLength was given no text: the caller's mistake.
constexpr qint64 kErrorTruncateNoText = 213;
// truncateToExactLength was given no text, or a length to pad to that no field has: the caller's mistake.
constexpr qint64 kErrorExactLengthNoText = 769;

// The widest fixed-length field; padding beyond it is a mistake, and is never built.
constexpr quint64 kWidestField = 1 << 20;

// The length truncateToExactLength reads as "no length at all".
constexpr quint64 kNoLength = ~quint64(0);

QString orEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

struct Initial
{
    QString first;
    QString rest;
};

// The first character whole (both units of a character beyond the basic plane), and what follows it.
Initial splitInitial(const QString& text)
{
    const qsizetype size = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    return {text.first(std::min(size, text.size())), text.mid(size)};
}

} // namespace

QString UText::trim(const QString& text)
{
    return orEmpty(StringUtil::trimSpaces(text));
}

QString UText::trimReturn(const QString& text)
{
    return orEmpty(StringUtil::trimSpacesAndNewLines(text));
}

QString UText::trimEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return end == text.size() ? orEmpty(text) : text.first(end);
}

QString UText::trimField(TextField& field)
{
    const QString trimmed = trim(field.text());
    field.setText(trimmed);
    return trimmed;
}

QString UText::truncateToLength(const QString& text, qint64 length)
{
    if (text.isNull()) {
        displayError(kErrorTruncateNoText);
        return QStringLiteral("");
    }
    return length < 0 ? text : StringUtil::truncateToLength(text, length);
}

QString UText::truncateToExactLength(const QString& text, quint64 length)
{
    if (text.isNull()) {
        displayError(kErrorExactLengthNoText);
        return QStringLiteral("");
    }
    if (length == kNoLength)
        return text;
    if (length > quint64(text.size()) && length > kWidestField) {
        displayError(kErrorExactLengthNoText);
        return text;
    }
    return StringUtil::truncateToExactLength(text, qint64(length));
}

QString UText::nextChar(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    // A char16_t wraps from U+FFFF to U+0000 by itself.
    const char16_t next = text.back().unicode() + 1;
    return text.first(text.size() - 1) + QChar(next);
}

QString UText::capitalizedInitialString(const QString& text)
{
    const Initial initial = splitInitial(text);
    return orEmpty(initial.first.toUpper() + initial.rest.toLower());
}

QString UText::capitalizedFirstLetter(const QString& text)
{
    const Initial initial = splitInitial(text);
    return orEmpty(initial.first.toUpper() + initial.rest);
}

QString UText::lowerInitialString(const QString& text)
{
    const Initial initial = splitInitial(text);
    return orEmpty(initial.first.toLower() + initial.rest);
}
