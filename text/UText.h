#pragma once

#include "base/TextFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Text services: localized texts looked up by key, the locale's separators and month names, and small
// number-to-text operations.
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
};
