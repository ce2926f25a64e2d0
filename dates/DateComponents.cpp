/*
 * Reads the calendar fields of a date and compares dates. Every component goes through fieldsOf.
 * The comparisons go through comparable, so any nil date makes them false. The between tests
 * combine two one-sided comparisons.
 */
#include "dates/DateComponents.h"

#include "dates/CalendarContext.h"

namespace BVConvDay2 {

namespace {

bool comparable(const QDateTime& date, const QDateTime& other)
{
    return date.isValid() && other.isValid();
}

} // namespace

qint64 day(const QDateTime& date)
{
    return dates::fieldsOf(date).day;
}

qint64 month(const QDateTime& date)
{
    return dates::fieldsOf(date).month;
}

qint64 year(const QDateTime& date)
{
    return dates::fieldsOf(date).year;
}

qint64 hour(const QDateTime& date)
{
    return dates::fieldsOf(date).time.hour();
}

qint64 minute(const QDateTime& date)
{
    return dates::fieldsOf(date).time.minute();
}

qint64 second(const QDateTime& date)
{
    return dates::fieldsOf(date).time.second();
}

qint64 weekday(const QDateTime& date)
{
    const dates::CalendarFields fields = dates::fieldsOf(date);
    // A date without a calendar day gives 0.
    if (!fields.date.isValid())
        return 0;
    // The calendar counts Monday as 1 and Sunday as 7.
    return fields.date.dayOfWeek(dates::currentCalendar()) % 7;
}

qint64 trimester(const QDateTime& date)
{
    // Months 1 to 3 give 1 and months 4 to 6 give 2: month 5 gives 4 / 3 + 1 = 2.
    return (month(date) - 1) / 3 + 1;
}

bool isBefore(const QDateTime& date, const QDateTime& other)
{
    return comparable(date, other) && date < other;
}

bool isBeforeOrEqual(const QDateTime& date, const QDateTime& other)
{
    return comparable(date, other) && date <= other;
}

bool isAfter(const QDateTime& date, const QDateTime& other)
{
    return comparable(date, other) && date > other;
}

bool isAfterOrEqual(const QDateTime& date, const QDateTime& other)
{
    return comparable(date, other) && date >= other;
}

bool isBetweenInInDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2)
{
    // False whenever date1 is after date2, since no date can pass both tests.
    return isAfterOrEqual(date, date1) && isBeforeOrEqual(date, date2);
}

bool isBetweenExExDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2)
{
    return isAfter(date, date1) && isBefore(date, date2);
}

bool isBetweenInExDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2)
{
    return isAfterOrEqual(date, date1) && isBefore(date, date2);
}

bool isBetweenExInDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2)
{
    return isAfter(date, date1) && isBeforeOrEqual(date, date2);
}

bool isSameDay(const QDateTime& date, const QDateTime& other)
{
    const dates::CalendarFields one = dates::fieldsOf(date);
    const dates::CalendarFields two = dates::fieldsOf(other);
    // Compares the fields read in the current calendar and the default zone, not the instants, so
    // two instants hours apart can be the same day. The fields are read before the validity test,
    // but that test still decides the result.
    return comparable(date, other) && one.day == two.day && one.month == two.month && one.year == two.year;
}

bool isSameMonth(const QDateTime& date, const QDateTime& other)
{
    const dates::CalendarFields one = dates::fieldsOf(date);
    const dates::CalendarFields two = dates::fieldsOf(other);
    return comparable(date, other) && one.month == two.month && one.year == two.year;
}

qint64 numberOfDaysInMonth(qint64 month, qint64 year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        // Gregorian leap rule: 2024 and 2000 give 29, while 1900 and 2023 give 28.
        return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
    default:
        return 30;
    }
}

} // namespace BVConvDay2
