#pragma once

#include <QString>

// Alphanumeric codes (invoice numbers, account codes) that count like numbers: "A19" is followed by
// "A20", "Zz" by "AAa". Meant for ASCII codes; beyond ASCII a character steps to the UTF-16 unit after
// or before it. A null text reads as the empty text.
namespace StringUtil {

// The positional order of such codes: a longer text is greater; texts of the same length compare unit
// by unit from the left. -1, 0 or 1: "9" sorts before "10", "A9" before "B0".
qint64 positionSystemCompare(const QString& text, const QString& other);
// Whether the text sorts after the other one in that order.
bool isStrictlyGreaterThan(const QString& text, const QString& other);

// The code that follows: the last character steps up, "9", "z" and "Z" wrapping to "0", "a" and "A"
// and carrying into the character before; a carry out of the first character adds "1", "a" or "A" in
// front ("99" gives "100"). The empty text gives "".
QString nextCode(const QString& text);
// The code that precedes, keeping its width ("100" gives "099"): "0", "a" and "A" wrap to "9", "z" and
// "Z" and borrow from the character before. A borrow out of the first character gives the text itself
// when it holds a "0", or both "a" and "A"; otherwise the wrapped text less its first character ("aa"
// gives "z"), or the text itself when that would leave nothing. The empty text gives "".
QString previousCode(const QString& text);

} // namespace StringUtil
