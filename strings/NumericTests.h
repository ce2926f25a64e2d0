#pragma once

#include <QString>
#include <QVariantList>

// Questions about the digits of a text, asked by the identifier checks and the parsers. Every "all"
// test is true for the empty text.
namespace StringUtil {

// Only "A" to "Z".
bool isStrictUpperChar(const QString& text);
// Only ASCII digits.
bool isStrictNumeric(const QString& text);
// Only decimal digits of any script (Unicode category Nd).
bool isNumeric(const QString& text);
// Only ASCII digits, "." and ",".
bool isDecimalNumeric(const QString& text);
// The units from location up to location + length (cut at the end of the text) are decimal digits.
bool isNumericInRange(const QString& text, quint64 location, quint64 length);
// The same with ASCII digits.
bool isStrictNumericInRange(const QString& text, quint64 location, quint64 length);

// Whether both texts hold the same ASCII digits in the same order, whatever else they hold: "01 23"
// and "0123" are the same. False when either is null.
bool isSameNumeric(const QString& text, const QString& other);

// The value the text names when it is all ASCII digits and one of the allowed values (each read as an
// integer: a number, or a text's integer value) has that value; otherwise the first allowed value, or 0
// when there is none.
qint64 intValueFromAllowedValues(const QString& text, const QVariantList& allowedValues);
// The same with defaultValue for every other case.
qint64 intValueFromAllowedValues(const QString& text, const QVariantList& allowedValues, qint64 defaultValue);

} // namespace StringUtil
