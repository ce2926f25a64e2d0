/*
 * Counts and shifts dates by the 30/360 convention. convDayUntil measures from the day before the
 * start so that both ends are included. addConvDay and addYear split a day count into conventional
 * years, months and days for the calendar arithmetic. yearsUntil weighs a Gregorian span in
 * 360-day years.
 */
#include "dates/ConventionalDays.h"

#include "dates/CalendarArithmetic.h"
#include "dates/CalendarContext.h"
#include "dates/DateComponents.h"
#include "dates/DateDifferences.h"

#include <cmath>

namespace BVConvDay {

namespace {

constexpr qint64 kConventionalYear = 360;
constexpr qint64 kConventionalMonth = 30;

qint64 conventionalDay(const dates::CalendarFields& fields)
{
    if (fields.day >= 30 || (fields.month == 2 && fields.day >= 28))
        return kConventionalMonth;
    return fields.day;
}

} // namespace

qint64 convDayOfMonth(const QDateTime& date)
{
    return conventionalDay(dates::fieldsOf(date));
}

qint64 convDayUntil(const QDateTime& date, const QDateTime& end)
{
    if (!date.isValid() || !end.isValid() || BVConvDay2::isAfter(date, end))
        return 0;
    const dates::CalendarFields first = dates::fieldsOf(date);
    const dates::CalendarFields dayBefore = dates::fieldsOf(previousDay(date));
    const dates::CalendarFields last = dates::fieldsOf(end);
    // Example, 1 January to 31 December 2024: the day before is 31 December 2023, so months is 12
    // and the days differ by 30 - 30, giving 360.
    const qint64 months = (last.month - dayBefore.month) + 12 * (last.year - dayBefore.year);
    // A start on the 31st has a day before already capped at 30, so without the extra 1 the start
    // day itself would count 0.
    return kConventionalMonth * months + (conventionalDay(last) - conventionalDay(dayBefore)) +
           (first.day == 31 ? 1 : 0);
}

QDateTime addConvDay(const QDateTime& date, qint64 days)
{
    // Division truncates toward zero, so for negative days the years, months and remainder all
    // share the sign.
    const qint64 years = days / kConventionalYear;
    const qint64 rest = days - kConventionalYear * years;
    const qint64 months = rest / kConventionalMonth;
    // Adding to the next day and stepping back one: 360 days from 31 December 2023 gives 31
    // December 2024.
    return previousDay(dateByAddingYears(nextDay(date), years, months, rest - kConventionalMonth * months));
}

QDateTime addYear(const QDateTime& date, double years)
{
    const double days = std::round(years * kConventionalYear);
    // Beyond the calendar's whole span no date is left to reach.
    constexpr double kFarthest = double(kConventionalYear) * double(dates::kLastYear - dates::kFirstYear + 1);
    if (!std::isfinite(days) || std::fabs(days) > kFarthest)
        return {};
    return addConvDay(previousDay(date), qint64(days));
}

double yearsUntil(const QDateTime& date, const QDateTime& end)
{
    const dates::MonthsAndDays span =
        dates::wholeMonthsAndDaysBetween(date, end, QCalendar(QCalendar::System::Gregorian));
    const qint64 years = span.months / 12;
    const qint64 months = span.months % 12;
    // Example: 1 January 2024 to 16 February 2025 is 13 months and 15 days, so 1 + 1/12 + 15/360.
    return double(years) + double(months) / 12 + double(std::min(span.days, kConventionalMonth)) / kConventionalYear;
}

} // namespace BVConvDay
