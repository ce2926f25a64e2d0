#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <mutex>
#include <unicode/smpdtfmt.h>

namespace dates {

// One fixed date layout, written by an ICU formatter made on first use and kept for the life of the
// process. Dates are written on the wall clock of the default time zone, in the proleptic Gregorian
// calendar, so the text agrees with the components the date operations read. The locale is
// en_US_POSIX, whose patterns no user setting changes, or the current locale, for which the formatter
// is made again when the locale has changed since. Any thread may write: one at a time per layout, as an
// ICU formatter changes its calendar while it formats.
class IcuDateLayout
{
public:
    enum class Locale
    {
        Posix,
        Current
    };

    explicit IcuDateLayout(const char16_t* pattern, Locale locale = Locale::Posix);
    IcuDateLayout(const IcuDateLayout&) = delete;
    IcuDateLayout& operator=(const IcuDateLayout&) = delete;

    // Nil for a nil date and one outside the calendar's years.
    QString write(const QDateTime& date);

private:
    void makeFormatter(const QString& localeName);

    const char16_t* _pattern;
    Locale _locale;
    std::mutex _mutex;
    QString _localeName;
    std::unique_ptr<icu::SimpleDateFormat> _formatter;
};

} // namespace dates
