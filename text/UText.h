#pragma once

#include "base/TextFormat.h"
#include "text/TextField.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Text services: localized texts looked up by key, the locale's separators and month names, small
// number-to-text operations, postal addresses laid out as text, random texts and bytes, whole text
// files, French codes, and the pieces of PostgreSQL statements made from user text.
class UText
{
public:
    UText() = delete;

    // The encodings a text file's bytes are read in: Mac OS Roman, the product family's 8-bit encoding,
    // or a Unicode one. UTF16 reads a byte-order mark and, without one, big-endian units.
    enum class TextEncoding
    {
        MacOSRoman,
        ASCII,
        Latin1,
        UTF8,
        UTF16,
        UTF16BigEndian,
        UTF16LittleEndian,
        UTF32,
    };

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

    // A French postal address laid out from its fields: address is the street number with its
    // repetition word ("12 bis"), voie the street, compad1 and compad2 the complements, cedex the CEDEX
    // office number. Lines are joined by "\n", fields on a line by " "; an empty (or null) field leaves
    // no line and no space. Nothing is checked or shortened.
    // The block: compad1, the street line (address voie), compad2, the town line (cp ville CEDEX
    // cedex), pays. forEDI, the order of exchange files, puts compad1 under the street line.
    static QString stringWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                     const QString& compad2, const QString& cp, const QString& ville,
                                     const QString& cedex, const QString& pays, bool forEDI);
    static QString stringWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                     const QString& compad2, const QString& cp, const QString& ville,
                                     const QString& cedex, const QString& pays);
    // compad1, the street line and the town line, with line feeds added up to three lines, so that
    // a label always has the same height: an empty block is "\n\n".
    static QString stringWithShortAddress(const QString& address, const QString& voie, const QString& compad1,
                                          const QString& cp, const QString& ville, const QString& cedex);
    // The whole block, country included, on one line: joined by ", " when it has three lines or more;
    // two lines are joined by ", " only for forEDI when the first ends with a digit, or when the block is
    // the town line and the country, and by " " otherwise. line1 may be null.
    static void convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                   const QString& compad2, const QString& cp, const QString& ville,
                                   const QString& cedex, const QString& pays, QString* line1, bool forEDI);
    // The block without country, in the exchange order, over exactly two lines: the first takes one,
    // two or three of its lines, the second the rest, joined by ", ". A block of more than five lines
    // (a field holding line feeds) is reported as error 16379 and both lines stay "".
    static void convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                   const QString& compad2, const QString& cp, const QString& ville,
                                   const QString& cedex, QString* line1, QString* line2);
    // The block without country, in the normal order, over exactly three lines: the first line, then
    // up to two lines joined by ", " on each of the others. More than five lines is error 16380.
    static void convertWithAddress(const QString& address, const QString& voie, const QString& compad1,
                                   const QString& compad2, const QString& cp, const QString& ville,
                                   const QString& cedex, QString* line1, QString* line2, QString* line3);
    // The text's UTF-8 bytes in a new buffer that ends with a zero byte; the caller owns it through the
    // unique_ptr (a bare buffer, so that a failed allocation is seen and reported, never an abort).
    // Null on failure: a null text is error 16593, a text with a lone surrogate 16594, a buffer that
    // cannot be allocated 16595, an encoding that does not fill it exactly 16596; after the last three
    // the text is written to the console.
    static std::unique_ptr<char[]> stringToUTF8(const QString& text);

    // low + a 32-bit number from the system's cryptographic generator modulo (high - low + 1). Callers
    // pass low <= high; the whole 32-bit range (0 to 0xFFFFFFFF), whose size does not fit, gives the
    // random number itself.
    static quint32 randomBetween(quint32 low, quint32 high);
    // "a" to "z".
    static char randomLetter();
    // A printable ASCII character from "!" to "}", never ", %, ', a backslash, ^, ` or |: 86
    // characters.
    static char randomCharacter();
    // n characters from randomCharacter; "" for 0.
    static QString randomStringWithLength(quint32 length);
    // n characters from randomLetter; "" for 0.
    static QString randomStringAZWithLength(quint32 length);
    // n bytes from the system's cryptographic generator; null on failure: error 547 for 0 bytes, 565
    // when they cannot be allocated, 15041 when the generator fails.
    static QByteArray randomDataWithLength(quint32 length);

    // A reversible disguise, no compression: the unit at index i of a text of length n becomes the unit
    // plus (i mod 4) + (n mod 8) + 31, modulo 65,536; decompress2 takes the same amount off. The result
    // is as long as the text; "" for an empty text, and for one whose copy cannot be allocated (errors
    // 15672 and 15673).
    static QString compress2(const QString& text);
    static QString decompress2(const QString& text);

    // The file's text, read by readData in Mac OS Roman; nil when the file cannot be read.
    static QString readFile(const QString& path);
    // The data's text. In Mac OS Roman, a document is read for its plain text first: RTF, HTML, or
    // plain text that carries a byte-order mark or is valid UTF-8; anything else is Mac OS Roman,
    // which decodes every byte. In another encoding, bytes that do not decode in it are read as Mac OS
    // Roman. Never nil; the text is never longer, in UTF-16 units, than the data in bytes. HTML is read
    // by Qt's text document, which needs a QGuiApplication.
    static QString readData(const QByteArray& data, TextEncoding encoding);
    // The text of a local file, given as a "file:" URL or an absolute path, in the encoding its
    // byte-order mark names, else UTF-8; nil when it cannot be read or decoded, or for another scheme.
    static QString readURL(const QString& url);
    // Replaces the file with the text, in Mac OS Roman when every character has a byte there, else in
    // UTF-16 with a byte-order mark. Through a temporary file and a rename, so that a failed or
    // interrupted write leaves the old file whole. A place the user may not write to (the file, else
    // its folder) is refused with an alert; a failed write is error 15309 (Mac OS Roman) or 15600
    // (UTF-16), followed by an alert with the reason. Main thread only, for the alerts.
    static bool writeFile(const QString& path, const QString& text);

    // The five-character INSEE code of a commune from its postal code (5 characters) and its number in
    // the department (3 characters): overseas (97, 98, 99) the postal code's first three characters and
    // the number's last two; in Corsica (20) "2A" or "2B" by the Corse-du-Sud list, then the number;
    // elsewhere the postal code's first two characters, then the number. "" for other lengths.
    static QString createCodeINSEE(const QString& postalCode, const QString& commune);
    // Splits an intra-community VAT number after its prefix: the country code and, for a French
    // company, the two-digit key. Answers 0, or 1 when the number is shorter than the prefix: the
    // prefix then receives the whole number ("" for nil) and the identifier "". Nothing is validated.
    static qint64 VATNumber(const QString& number, bool isFrenchCompany, QString* prefixIntraCom, QString* ident);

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
