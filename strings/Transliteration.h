#pragma once

#include <QByteArrayView>
#include <QString>

namespace StringUtil {

// Readable 7-bit ASCII: accents removed, ligatures and a few signs spelled out ("Œ" gives "OE",
// "©" gives "(C)"), "€" as "E", the right single quotation mark as "'", anything else as "?".
// "" for a nil or empty text. The text ends at its first U+0000, as its UTF-8 C string does.
QString bxASCIIString(const QString& text);

// The same for systems that take only the COPLAT set: space, letters, digits and & ( ) , - . / @ `;
// every other character becomes a space.
QString bxCOPLATString(const QString& text);

// Whether the bxASCIIString forms of both texts are equal ignoring case ("Élan" and "ELAN" are); false
// when either is null.
bool isAsciiCaseInsensitiveEqualToString(const QString& text, const QString& other);

enum class Transliteration
{
    Ascii,
    Coplat
};

// The same rendering over UTF-8 bytes, up to the first zero byte or the end of the bytes.
// Damaged UTF-8 cannot come from a text; it is still handled: a sequence cut by the end writes a
// console line and answers receiver, a byte that cannot start a sequence writes one and answers "".
QString transliterateUtf8(QByteArrayView utf8, Transliteration target, const QString& receiver);

} // namespace StringUtil
