/*
 * Answers digit and letter tests over whole texts or over ranges of them, and matches a numeric
 * text against a list of allowed values read as integers. The character tests share allInCharSet
 * with different sets, and the range tests first cut the range to the text.
 * intValueFromAllowedValues accepts a text only when it is all ASCII digits and its integer value
 * equals that of some allowed value; otherwise it falls back to a default.
 */
#include "strings/NumericTests.h"

#include "strings/CharSet.h"
#include "strings/CharSetDeletion.h"
#include "strings/CharSetSearch.h"
#include "strings/IntegerValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace StringUtil {

namespace {

const CharSet& asciiDigits()
{
    // Built once and shared by the ASCII-digit tests.
    static const CharSet set = CharSet::fromRange(u'0', u'9');
    return set;
}

bool allInRange(const QString& text, quint64 location, quint64 length, const CharSet& set)
{
    const auto size = quint64(text.size());
    // size - location is taken before adding, so a huge length cannot overflow the end; a location
    // at or past the end gives an empty range.
    const quint64 end = location >= size ? size : location + std::min(length, size - location);
    // An empty range holds no other character, so it passes.
    if (location >= end)
        return true;
    return allInCharSet(text.mid(qsizetype(location), qsizetype(end - location)), set);
}

// An allowed value's integer value, as the platform reads numbers and texts.
qint64 integerValueOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return integerValue(value.toString());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Truncated toward zero; out of range and not-a-number read as the nearest end and 0.
        const double real = value.toDouble();
        if (std::isnan(real))
            return 0;
        // Converting a double outside the 64-bit range is undefined behavior, so the ends are
        // caught before the cast.
        if (real >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (real <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(real);
    }
    default:
        return value.toLongLong();
    }
}

std::optional<qint64> allowedValueNamed(const QString& text, const QVariantList& allowedValues)
{
    // The empty text passes isStrictNumeric, so it is excluded here and falls back to the default.
    if (text.isEmpty() || !isStrictNumeric(text))
        return std::nullopt;
    const qint64 named = integerValue(text);
    for (const QVariant& allowed : allowedValues) {
        if (integerValueOf(allowed) == named)
            return named;
    }
    return std::nullopt;
}

} // namespace

bool isStrictUpperChar(const QString& text)
{
    static const CharSet upper = CharSet::fromRange(u'A', u'Z');
    return allInCharSet(text, upper);
}

bool isStrictNumeric(const QString& text)
{
    return allInCharSet(text, asciiDigits());
}

bool isNumeric(const QString& text)
{
    return allInCharSet(text, CharSet::decimalDigits());
}

bool isDecimalNumeric(const QString& text)
{
    static const CharSet decimal = CharSet::fromCharacters(u"0123456789.,");
    return allInCharSet(text, decimal);
}

bool isNumericInRange(const QString& text, quint64 location, quint64 length)
{
    return allInRange(text, location, length, CharSet::decimalDigits());
}

bool isStrictNumericInRange(const QString& text, quint64 location, quint64 length)
{
    return allInRange(text, location, length, asciiDigits());
}

bool isSameNumeric(const QString& text, const QString& other)
{
    if (text.isNull() || other.isNull())
        return false;
    return deleteNonStrictNumericChar(text) == deleteNonStrictNumericChar(other);
}

qint64 intValueFromAllowedValues(const QString& text, const QVariantList& allowedValues)
{
    // The fallback is the first allowed value read as an integer.
    return intValueFromAllowedValues(text, allowedValues,
                                     allowedValues.isEmpty() ? 0 : integerValueOf(allowedValues.front()));
}

qint64 intValueFromAllowedValues(const QString& text, const QVariantList& allowedValues, qint64 defaultValue)
{
    return allowedValueNamed(text, allowedValues).value_or(defaultValue);
}

} // namespace StringUtil
