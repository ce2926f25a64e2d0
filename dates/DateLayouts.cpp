/*
 * Writes a date in fixed layouts. Most functions hand a pattern to written, which keeps one
 * IcuDateLayout for each pattern and locale. The rest use composed, which checks the date against
 * the calendar's span once and then fills a text template with the output of other layout
 * functions, in order.
 */
#include "dates/DateLayouts.h"

#include "base/TextFormat.h"
#include "dates/CalendarContext.h"
#include "dates/IcuDateLayout.h"

#include <algorithm>

namespace BVConvDay2 {

namespace {

using dates::IcuDateLayout;

// Wraps a character array so that a string literal can be a template argument (a C++20 class-type
// non-type parameter). Size counts the terminating null, which is copied too, so text stays
// null-terminated.
template <size_t Size> struct Pattern
{
    constexpr Pattern(const char16_t (&source)[Size]) { std::copy_n(source, Size, text); }
    char16_t text[Size];
};

// Each pattern has its own formatter, made on its first use.
template <Pattern pattern, IcuDateLayout::Locale locale = IcuDateLayout::Locale::Posix>
QString written(const QDateTime& date)
{
    // A function-local static gives one formatter for each pattern and locale pair, built on the
    // first call and reused by every later one. Two functions with the same pattern share it.
    static IcuDateLayout layout(pattern.text, locale);
    return layout.write(date);
}

// A layout made of other layouts, which it leaves to write their parts.
template <typename... Parts> QString composed(const QDateTime& date, const char* format, Parts... parts)
{
    // Nil for a date outside the calendar's span, before any part is written, so no half-filled
    // template comes back.
    if (!dates::isWithinCalendar(date))
        return {};
    // Each %@ in the format takes the next part's text, in argument order.
    return text::formatText(QString::fromUtf8(format), parts(date)...);
}

} // namespace

QString formatSQL(const QDateTime& date)
{
    return written<u"yyyy-MM-dd">(date);
}

QString formatQuotesSQL(const QDateTime& date)
{
    // The date comes from formatSQL; composed's own check makes the whole literal nil, quotes
    // included.
    return composed(date, "'%@'", formatSQL);
}

QString formatFrench(const QDateTime& date)
{
    return written<u"dd/MM/yyyy">(date);
}

QString formatFrenchSmall(const QDateTime& date)
{
    return written<u"dd/MM/yy">(date);
}

QString formatFrenchEtat(const QDateTime& date)
{
    return written<u"dd.MM.yy">(date);
}

QString formatFullSeparatorPoint(const QDateTime& date)
{
    return written<u"dd.MM.yyyy">(date);
}

QString formatJJMMAAAA(const QDateTime& date)
{
    return written<u"ddMMyyyy">(date);
}

QString formatJJMMAAAA2(const QDateTime& date)
{
    return written<u"dd MM yyyy">(date);
}

QString formatEEEEJJMMAAAA(const QDateTime& date)
{
    // The only layout in the current locale, so the weekday and month words follow the user's
    // language.
    return written<u"EEEE d MMMM yyyy", IcuDateLayout::Locale::Current>(date);
}

QString formatJJMMAA(const QDateTime& date)
{
    return written<u"ddMMyy">(date);
}

QString formatJJMM(const QDateTime& date)
{
    return written<u"dd/MM">(date);
}

QString formatJJMM2(const QDateTime& date)
{
    return written<u"ddMM">(date);
}

QString formatJJMMAAHHMM(const QDateTime& date)
{
    return written<u"dd/MM/yy HH:mm">(date);
}

QString formatJJMMAAAAHHMM(const QDateTime& date)
{
    return written<u"dd/MM/yyyy HH:mm">(date);
}

QString formatJJMMAAAAAHHHMM(const QDateTime& date)
{
    // Three parts: the French date, the hour and the minutes, joined by à and H.
    return composed(date, "%@ à %@ H %@", formatFrench, formatHH, formatMM);
}

QString formatJJMMAAAAAHHMMSS(const QDateTime& date)
{
    return composed(date, "%@ à %@", formatFrench, formatHHMMSS);
}

QString formatJJMMAAHHMMSS(const QDateTime& date)
{
    return written<u"dd-MM-yy-HHmmss">(date);
}

QString formatAAAAMMJJ(const QDateTime& date)
{
    return written<u"yyyyMMdd">(date);
}

QString formatAAAAMM(const QDateTime& date)
{
    return written<u"yyyyMM">(date);
}

QString formatAAAAMMJJHHMM2(const QDateTime& date)
{
    return written<u"yyyyMMddHHmm">(date);
}

QString formatAAAAMMJJHHMMSS(const QDateTime& date)
{
    return written<u"yyyyMMddHHmmss">(date);
}

QString formatAAAAMMJJHHMMSSFFF(const QDateTime& date)
{
    // SSS writes the milliseconds in three digits: 123 for .123.
    return written<u"yyyyMMddHHmmssSSS">(date);
}

QString formatAAMMJJHHMMSSFFF(const QDateTime& date)
{
    return written<u"yyMMddHHmmssSSS">(date);
}

QString formatAAAAMMJJHHMM(const QDateTime& date)
{
    // Joins formatSQL, formatHH and formatMM, with the same spaced H as formatHHMM.
    return composed(date, "%@ %@ H %@", formatSQL, formatHH, formatMM);
}

QString formatAAMMJJ(const QDateTime& date)
{
    return written<u"yyMMdd">(date);
}

QString formatAAMM(const QDateTime& date)
{
    return written<u"yyMM">(date);
}

QString formatAAMM2(const QDateTime& date)
{
    return written<u"yy/MM">(date);
}

QString formatMMJJ(const QDateTime& date)
{
    return written<u"MM-dd">(date);
}

QString formatMMAAAA(const QDateTime& date)
{
    return written<u"MMyyyy">(date);
}

QString formatMMAAAA2(const QDateTime& date)
{
    return written<u"MM/yyyy">(date);
}

QString formatMMAA(const QDateTime& date)
{
    return written<u"MMyy">(date);
}

QString formatMMAA2(const QDateTime& date)
{
    return written<u"MM/yy">(date);
}

QString formatAAAA(const QDateTime& date)
{
    return written<u"yyyy">(date);
}

QString formatAA(const QDateTime& date)
{
    return written<u"yy">(date);
}

QString formatMonth(const QDateTime& date)
{
    return written<u"MM">(date);
}

QString formatDay(const QDateTime& date)
{
    return written<u"dd">(date);
}

QString formatHHMMSS(const QDateTime& date)
{
    return written<u"HH:mm:ss">(date);
}

QString formatHHMM(const QDateTime& date)
{
    // Built from the hour and minute layouts around " H ".
    return composed(date, "%@ H %@", formatHH, formatMM);
}

QString formatHHMM2(const QDateTime& date)
{
    return written<u"HHmm">(date);
}

QString formatHHMM3(const QDateTime& date)
{
    return written<u"HH:mm">(date);
}

QString formatHH(const QDateTime& date)
{
    return written<u"HH">(date);
}

QString formatMM(const QDateTime& date)
{
    return written<u"mm">(date);
}

QString formatTimestampSQL(const QDateTime& date)
{
    return written<u"yyyy-MM-dd HH:mm:ss">(date);
}

QString formatTimestampForFile(const QDateTime& date)
{
    // The time has no separators: 140709.
    return written<u"yyyy-MM-dd HHmmss">(date);
}

QString formatFrenchTimestamp(const QDateTime& date)
{
    return written<u"dd/MM/yyyy HH:mm:ss">(date);
}

QString formatTimestampT(const QDateTime& date)
{
    // The SQL date and the time joined by T, as in ISO 8601 without a zone.
    return composed(date, "%@T%@", formatSQL, formatHHMMSS);
}

} // namespace BVConvDay2
