/*
 * Counts whole calendar months and days between two dates on the wall clock of the default zone.
 * wholeMonthsAndDaysBetween first finds the months with wholeMonths, then counts the days left
 * from the date moved by those months with wholeDays. The BVConvDay2 counters build on these,
 * except numberOfHours, which uses elapsed seconds.
 */
#include "dates/DateDifferences.h"

#include "dates/CalendarContext.h"

namespace dates {

namespace {

QDateTime addMonths(const QDateTime& wall, qint64 months, QCalendar calendar)
{
    // The wall date and time are rebuilt in UTC, so adding months and comparing meet no zone
    // offsets; QDate::addMonths clamps the day to the month's length.
    return QDateTime(wall.date().addMonths(int(months), calendar), wall.time(), Qt::UTC);
}

qint64 wholeDays(const QDateTime& fromWall, const QDateTime& toWall)
{
    qint64 days = fromWall.date().daysTo(toWall.date());
    // A last day whose time of day is not yet reached is not whole: 3 March 18:00 to 5 March 08:00
    // gives 2 - 1 = 1.
    if (days > 0 && fromWall.time() > toWall.time())
        --days;
    else if (days < 0 && fromWall.time() < toWall.time())
        ++days;
    return days;
}

qint64 wholeMonths(const QDateTime& fromWall, const QDateTime& toWall, QCalendar calendar)
{
    const QDate from = fromWall.date();
    const QDate to = toWall.date();
    // Example: 15 January to 10 February first gives 1, but 15 February is past 10 February, so
    // the count drops to 0.
    qint64 months =
        (qint64(to.year(calendar)) - from.year(calendar)) * 12 + (to.month(calendar) - from.month(calendar));
    // Landing in the target month, the clamped day may still overshoot it by less than a month.
    if (months > 0 && addMonths(fromWall, months, calendar) > toWall)
        --months;
    else if (months < 0 && addMonths(fromWall, months, calendar) < toWall)
        ++months;
    return months;
}

} // namespace

MonthsAndDays wholeMonthsAndDaysBetween(const QDateTime& from, const QDateTime& to, QCalendar calendar)
{
    const QDateTime fromWall = wallClock(from);
    const QDateTime toWall = wallClock(to);
    if (!fromWall.isValid() || !toWall.isValid())
        return {};
    const qint64 months = wholeMonths(fromWall, toWall, calendar);
    return {months, wholeDays(addMonths(fromWall, months, calendar), toWall)};
}

} // namespace dates

namespace BVConvDay2 {

qint64 numberOfDaysSince(const QDateTime& date, const QDateTime& earlier)
{
    const QDateTime earlierWall = dates::wallClock(earlier);
    const QDateTime wall = dates::wallClock(date);
    if (!earlierWall.isValid() || !wall.isValid())
        return 0;
    return dates::wholeDays(earlierWall, wall);
}

qint64 numberOfMonthsSince(const QDateTime& date, const QDateTime& earlier)
{
    // Counts in the current calendar, while yearsUntil counts in the Gregorian one.
    return dates::wholeMonthsAndDaysBetween(earlier, date, dates::currentCalendar()).months;
}

qint64 numberOfYearsSince(const QDateTime& date, const QDateTime& earlier)
{
    return numberOfMonthsSince(date, earlier) / 12;
}

void numberOfYears(const QDateTime& date, qint64* years, qint64* months, const QDateTime& earlier)
{
    const qint64 allMonths = numberOfMonthsSince(date, earlier);
    if (years)
        *years = allMonths / 12;
    if (months)
        *months = allMonths % 12;
}

void numberOfHours(const QDateTime& date, qint64* hours, qint64* minutes, const QDateTime& earlier)
{
    // Elapsed seconds between the instants, not the wall clock: 3725 seconds gives 1 hour and 2
    // minutes, and a negative span gives negative parts.
    const qint64 seconds = date.isValid() && earlier.isValid() ? earlier.secsTo(date) : 0;
    if (hours)
        *hours = seconds / 3600;
    if (minutes)
        *minutes = seconds % 3600 / 60;
}

} // namespace BVConvDay2
