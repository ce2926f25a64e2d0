#pragma once

#include "base/TextFormat.h"
#include "text/TextField.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Text services: localized texts looked up by key, the locale's separators and month names, small
// number-to-text operations, and the pieces of PostgreSQL statements made from user text.
class UText
{
public:
    UText() = delete;

    // The French text of a key from the application's string table; the key itself when it has none.
    static QString localizedString(const QString& key);

    // Looks the key up, then formats the text found with the arguments, in order: numbers for "%ld",
    // texts for "%@", as many as the text has directives. A key without a text is its own format.
    template <typename... Arguments> static QString locString(const QString& key, const Arguments&... arguments)
    {
        return text::formatText(localizedString(key), arguments...);
    }
    // Looks the key up, then formats the text found with the date written as 05/03/2024.
    static QString locString(const QString& key, const QDateTime& date);

    // Formats the pattern with the arguments to build a key ("kMoisAbrege%ld" and 3 give kMoisAbrege3),
    // then answers the key's text, unformatted.
    template <typename... Arguments>
    static QString locStringBefore(const QString& keyPattern, const Arguments&... arguments)
    {
        return localizedString(text::formatText(keyPattern, arguments...));
    }
    static QString locStringWithBeforeNb(const QString& keyPattern, qint64 number);
    static QString locStringWithBeforeText(const QString& keyPattern, const QString& text);

    // The current locale's decimal and grouping separators, and its twelve month names from January.
    static QString decimalSeparator();
    static QString thousandSeparator();
    static QStringList frenchMonthArray();
    // Stores the current separators in the user defaults, under the keys the number formatters of the
    // product family read ("NSDecimalSeparator", "NSThousandsSeparator"), where they are missing or
    // differ; a key that already holds the right separator is left alone.
    static void updateNSUserDefaultsFor10_4Formatter();
    // The clock's current time, in seconds since 1 January 2001 00:00:00 GMT.
    static double localizationSettings();

    // "-1500".
    static QString stringWithInt(qint64 number);
    // "-1 500" in French: groups of three digits, written by the current locale's number formatter (its
    // digits, grouping separator and minus sign); "" when it writes nothing.
    static QString stringWithIntWithThousandSeparator(qint64 number);
    // The number with leading zeros up to size characters ("007"), after the sign of a negative one
    // ("-07"). A number longer than size, or a size beyond a million characters, is reported as error 262
    // and given unpadded.
    static QString stringWithInt(qint64 number, quint64 size);
    // "A, B et C"; "A et B"; "" for an empty list.
    static QString stringWithArray(const QStringList& texts);
    // The text for a URL: its UTF-8 bytes percent-escaped, except letters, digits and the characters
    // legal in a URL ("-._~:/?@!$'()*,;="); "&" and "+" are escaped too, and so are "#", "[", "]" and "%".
    static QString urlStringWithPercent(const QString& text);
    // Whether the text is made of ASCII digits only, and at least one.
    static bool isNumber(const QString& text);

    // Pieces of PostgreSQL statements made from user text, and back. They assume standard strings (a
    // backslash in '...' is an ordinary character) and backslash as the LIKE escape; none talks to a
    // server. A nil text counts as an empty one and gives "".
    //
    // The text ready to go between the apostrophes of a literal: each "'" doubled; the text itself when
    // it holds none. No apostrophes are added around it.
    static QString sqlString(const QString& text);
    static QString sqlField(const TextField& field);
    // Trims the field's text in the field, then answers sqlString of it.
    static QString sqlTrimField(TextField& field);
    // The text as a LIKE pattern (inside apostrophes) that matches it and nothing else: "'" doubled,
    // "\", "%" and "_" escaped by a backslash.
    static QString likeSqlString(const QString& text);
    // The text as a regular expression (inside apostrophes) that matches it literally: the backslash
    // doubled, then . ? * + | ^ $ ( ) { } [ ] escaped by a backslash, then "'" doubled.
    static QString regularExpressionSqlString(const QString& text);
    // A search that ignores case and accents is ilikeAccentString(column) ILIKE '%' || param || '%'
    // with the parameter from ilikeAccentParam: the text lower-cased, its Latin-1 accented vowels and
    // "ç" made plain, the typographic apostrophes of "kFiltrageTexte2" and "kFiltrageTexte3" and the
    // plain one doubled, then escaped for LIKE. The column side folds the same letters on the server:
    // translate(column, <the two lists of "kFiltrageTexte">), or unaccent(column), which needs the
    // server's unaccent extension.
    static QString ilikeAccentParam(const QString& text);
    static QString ilikeAccentString(const QString& expression);
    static QString ilikeAccentString_new(const QString& expression);
    // Quoted array literals: '{1.500000,-2.000000}' (each number's double value with six decimals) and
    // '{"it''s","x"}' (each text between double quotes, its backslashes and double quotes escaped by a
    // backslash). An empty list gives '{}'.
    static QString sqlDoubleArray(const QVariantList& numbers);
    static QString sqlStringArray(const QStringList& texts);
    // A field of COPY's text form, on one line: backslashes doubled, line breaks (LF, CR, U+2028,
    // U+2029) made spaces, a tab made five spaces, NULs removed.
    static QString sqlCopyString(const QString& text);
    // A text on one line for an export file, read back by sqlStringImport: a backslash written "\\",
    // a tab "\t", a line feed or carriage return "\n"; U+2028 and U+2029 become spaces, NULs go.
    static QString exportMultiligne(const QString& text);
    // An exported text read back, ready to go between the apostrophes of a literal: "\n" a line feed,
    // "\t" a tab, "\\" a backslash (any other backslash stays), then each "'" doubled.
    static QString sqlStringImport(const QString& text);
    // The server's "2024-03-05 14:07:09" as "05/03/2024 14:07:09"; "" for any other text (fractions of
    // seconds included).
    static QString pgsqlTimeStamp(const QString& text);
    // The server's "2024-03-05" as "05/03/2024", the date stored through date (when given); "" and a
    // nil date for any other text.
    static QString pgsqlConvertDate(const QString& text, QDateTime* date);

    // Clean-ups of typed text. Trimmed of white space (Zs and tab) at both ends; a text of one character
    // is only emptied when it is a plain space (a lone tab stays).
    static QString trim(const QString& text);
    // As trim, with the newlines too (a lone line feed stays).
    static QString trimReturn(const QString& text);
    // Without its trailing spaces (U+0020 only); the text itself when it has none.
    static QString trimEnd(const QString& text);
    // Trims the field's text in the field and answers it.
    static QString trimField(TextField& field);
    // The first length characters of a longer text; a negative length never cuts. Nil is reported as
    // error 213.
    static QString truncateToLength(const QString& text, qint64 length);
    // Exactly length characters: cut, or padded with spaces. Length -1 (all bits set) leaves the text as
    // it is. Nil, or padding wider than any field, is reported as error 769.
    static QString truncateToExactLength(const QString& text, quint64 length);
    // The next text in the order of UTF-16 units: its last unit plus one ("ab" gives "ac"; U+FFFF wraps
    // to U+0000).
    static QString nextChar(const QString& text);
    // "dUPONT" gives "Dupont", "DUPONT" and "dUPONT": the first character upper-cased, and the rest
    // lower-cased, kept, or the first character lower-cased. Case changes ignore the locale and may
    // lengthen the text ("ß" becomes "SS").
    static QString capitalizedInitialString(const QString& text);
    static QString capitalizedFirstLetter(const QString& text);
    static QString lowerInitialString(const QString& text);
};
