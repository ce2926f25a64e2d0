#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Fields separated by a character, in which a protect (quote) character keeps separators and line
// breaks: 'b,c' is one field, a doubled protect character inside is one such character, '' is the
// empty field, and a protect character in the middle of a field is dropped and starts protection.
// A protect character never closed protects the rest of the text. A protect character of 0 is none.
// Every character counts, NUL and lone surrogates included; time is linear in the length.
namespace StringUtil {

// One field for the empty text; none for a null text (nil).
QStringList componentsSeparedByChar(const QString& text, char16_t separator, char16_t protectChar);
// Two protect characters sharing one protection: either closes what the other opened, and one
// followed by the other counts as a doubled pair.
QStringList componentsSeparedByChar(const QString& text, char16_t separator, char16_t protectChar1,
                                    char16_t protectChar2);

// Lines of fields: CR LF, CR, LF and U+2028 outside protection end a line. The empty text gives one
// line of one empty field, and a text ending with a line break ends with such a line. None for a
// null text.
QList<QStringList> explodeWithSepChar(const QString& text, char16_t sepChar, char16_t protectChar);

} // namespace StringUtil
