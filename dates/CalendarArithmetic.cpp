#include "dates/CalendarArithmetic.h"

#include "dates/CalendarContext.h"
#include "dates/DateComponents.h"

#include <algorithm>

namespace BVConvDay {

namespace {

// A bound is midnight of a day of the default time zone, where its components are read, so that the
// bound falls on that day even when the date carries another zone; it is then carried in the date's zone.
QDateTime bound(const QDateTime& date, qint64 year, qint64 month, qint64 day)
{
    if (!date.isValid())
        return {};
    return dates::inZoneOf(dates::calendarDate(year, month, day), date);
}

// No change longer than the calendar's whole span can land within it.
constexpr qint64 kYearsInCalendar = dates::kLastYear - dates::kFirstYear + 1;

bool within(qint64 value, qint64 limit)
{
    return value >= -limit && value <= limit;
}

QDateTime addOneComponent(const dates::CalendarFields& fields, qint64 years, qint64 months, qint64 days)
{
    // Refused before Qt adds them, whose sums of years and months are ints.
    if (!within(years, kYearsInCalendar) || !within(months, 12 * kYearsInCalendar) ||
        !within(days, 366 * kYearsInCalendar))
        return {};
    const QCalendar calendar = dates::currentCalendar();
    QDate sum = fields.date;
    if (years != 0)
        sum = sum.addYears(int(years), calendar);
    else if (months != 0)
        sum = sum.addMonths(int(months), calendar);
    else
        sum = sum.addDays(days);
    return dates::calendarDate(sum, fields.time);
}

// The month lengths of the Gregorian rule repeat every 400 years, which hold this many days.
constexpr qint64 kDaysIn400Years = 146097;
constexpr qint64 kFarthestYear = qint64(1) << 56;

QDateTime clampThenAdd(const dates::CalendarFields& fields, qint64 years, qint64 months, qint64 days)
{
    qint64 year = 0;
    qint64 month = 0;
    if (__builtin_add_overflow(fields.year, years, &year) || __builtin_add_overflow(fields.month - 1, months, &month))
        return {};
    year += month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    ++month;

    qint64 length = BVConvDay2::numberOfDaysInMonth(month, year);
    qint64 day = 0;
    if (__builtin_add_overflow(std::min(fields.day, length), days, &day))
        return {};
    // Whole 400-year cycles are skipped at once, so that a huge number of days cannot stall the walk.
    // No cycle can bring a year this far back into the calendar's range.
    if (year < -kFarthestYear || year > kFarthestYear)
        return {};
    qint64 cycles = 0;
    if (day > kDaysIn400Years)
        cycles = (day - 1) / kDaysIn400Years;
    else if (day < -kDaysIn400Years)
        cycles = day / kDaysIn400Years;
    day -= cycles * kDaysIn400Years;
    year += cycles * 400;
    while (day > length) {
        day -= length;
        if (++month > 12) {
            month = 1;
            ++year;
        }
        length = BVConvDay2::numberOfDaysInMonth(month, year);
    }
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += BVConvDay2::numberOfDaysInMonth(month, year);
    }
    return dates::calendarDate(year, month, day, fields.time);
}

} // namespace

QDateTime dateWithYear(qint64 year, qint64 month, qint64 day)
{
    return dates::calendarDate(year, month, day);
}

QDateTime today()
{
    const dates::CalendarFields now = dates::fieldsOf(QDateTime::currentDateTime());
    return dateWithYear(now.year, now.month, now.day);
}

QDateTime dateByAddingYears(const QDateTime& date, qint64 years, qint64 months, qint64 days)
{
    if (years == 0 && months == 0 && days == 0)
        return date;
    if (!date.isValid())
        return {};
    const dates::CalendarFields fields = dates::fieldsOf(date);
    const int changed = (years != 0) + (months != 0) + (days != 0);
    if (changed == 1)
        return addOneComponent(fields, years, months, days);
    return clampThenAdd(fields, years, months, days);
}

QDateTime nextDay(const QDateTime& date)
{
    return dateByAddingYears(date, 0, 0, 1);
}

QDateTime previousDay(const QDateTime& date)
{
    return dateByAddingYears(date, 0, 0, -1);
}

QDateTime firstDayOfWeek(const QDateTime& date)
{
    const qint64 weekday = BVConvDay2::weekday(date);
    return dateByAddingYears(date, 0, 0, weekday == 0 ? -6 : 1 - weekday);
}

QDateTime lastDayOfWeek(const QDateTime& date)
{
    const qint64 weekday = BVConvDay2::weekday(date);
    return dateByAddingYears(date, 0, 0, weekday == 0 ? 0 : 7 - weekday);
}

QDateTime firstDayOfMonth(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    return bound(date, fields.year, fields.month, 1);
}

QDateTime firstDayOfTrimester(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    return bound(date, fields.year, (fields.month - 1) / 3 * 3 + 1, 1);
}

QDateTime firstDayOfSemester(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    return bound(date, fields.year, (fields.month - 1) / 6 * 6 + 1, 1);
}

QDateTime firstDayOfNextMonth(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    if (fields.month == 12)
        return bound(date, fields.year + 1, 1, 1);
    return bound(date, fields.year, fields.month + 1, 1);
}

QDateTime firstDayOfNextTrimester(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    const qint64 trimester = BVConvDay2::trimester(date);
    if (trimester == 4)
        return bound(date, fields.year + 1, 1, 1);
    return bound(date, fields.year, trimester * 3 + 1, 1);
}

QDateTime firstDayOfPreviousMonth(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    if (fields.month == 1)
        return bound(date, fields.year - 1, 12, 1);
    return bound(date, fields.year, fields.month - 1, 1);
}

QDateTime firstDayOfYear(const QDateTime& date)
{
    return bound(date, BVConvDay2::year(date), 1, 1);
}

QDateTime lastDayOfYear(const QDateTime& date)
{
    return bound(date, BVConvDay2::year(date), 12, 31);
}

QDateTime lastDayOfNextYear(const QDateTime& date)
{
    return bound(date, BVConvDay2::year(date) + 1, 12, 31);
}

QDateTime lastDayOfPreviousYear(const QDateTime& date)
{
    return bound(date, BVConvDay2::year(date) - 1, 12, 31);
}

QDateTime sameMonthWithDay(const QDateTime& date, qint64 day)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    return bound(date, fields.year, fields.month, day);
}

QDateTime lastDayOfMonth(const QDateTime& date)
{
    return previousDay(firstDayOfNextMonth(date));
}

QDateTime lastDayOfTrimester(const QDateTime& date)
{
    return previousDay(firstDayOfNextTrimester(date));
}

QDateTime lastDayOfNextMonth(const QDateTime& date)
{
    return lastDayOfMonth(firstDayOfNextMonth(date));
}

QDateTime lastDayOfPreviousMonth(const QDateTime& date)
{
    return lastDayOfMonth(firstDayOfPreviousMonth(date));
}

QDateTime minDate(const QDateTime& date, const QDateTime& other)
{
    if (!other.isValid() || BVConvDay2::isBefore(date, other))
        return date;
    return other;
}

QDateTime maxDate(const QDateTime& date, const QDateTime& other)
{
    if (!other.isValid() || BVConvDay2::isAfter(date, other))
        return date;
    return other;
}

bool isLastDayOfMonth(const QDateTime& date)
{
    return date.isValid() && BVConvDay2::day(nextDay(date)) == 1;
}

QDateTime lastDayOfTrimestre(const QDateTime& date, qint64* trimestre)
{
    if (!date.isValid())
        return {};
    const qint64 trimester = BVConvDay2::trimester(date);
    if (trimestre)
        *trimestre = trimester;
    constexpr qint64 kLastDays[] = {31, 30, 30, 31};
    return dateWithYear(BVConvDay2::year(date), trimester * 3, kLastDays[trimester - 1]);
}

} // namespace BVConvDay
