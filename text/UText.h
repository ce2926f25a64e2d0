#pragma once

#include "base/TextFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Text services: localized texts looked up by key, the locale's separators and month names, small
// number-to-text operations, and postal addresses laid out as text.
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
};
