#pragma once

#include "text/TextFormat.h"

#include <QString>

// Text services: localized texts looked up by key, and the locale's number separators.
class UText
{
public:
    UText() = delete;

    // The French text of a key from the application's string table; the key itself when it has none.
    static QString localizedString(const QString& key);

    // Looks the key up, then formats the text found with the arguments.
    template <typename... Arguments>
    static QString locString(const QString& key, const Arguments&... arguments)
    {
        return text::formatText(localizedString(key), arguments...);
    }

    // The current locale's decimal and grouping separators.
    static QString decimalSeparator();
    static QString thousandSeparator();
};
