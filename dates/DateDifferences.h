#pragma once

#include <QCalendar>
#include <QDateTime>

// Differences between two dates as the calendar counts them: whole units from the earlier date to the
// date, negative when the "earlier" date is in fact later; partial units are dropped (1 January 10:00
// to 2 January 09:00 is 0 days). Days and months are counted on the wall clock of the default time zone.
namespace BVConvDay2 {

qint64 numberOfDaysSince(const QDateTime& date, const QDateTime& earlier);
qint64 numberOfMonthsSince(const QDateTime& date, const QDateTime& earlier);
qint64 numberOfYearsSince(const QDateTime& date, const QDateTime& earlier);
// Whole years, then the whole months left; either pointer may be null.
void numberOfYears(const QDateTime& date, qint64* years, qint64* months, const QDateTime& earlier);
// Whole hours, then the whole minutes left, of the time elapsed; either pointer may be null.
void numberOfHours(const QDateTime& date, qint64* hours, qint64* minutes, const QDateTime& earlier);

} // namespace BVConvDay2

namespace dates {

// The whole months from one date to another in the given calendar: the most months that can be added
// to the first (the day clamped to the month's length) without passing the second; then the whole days
// left. Both 0 when either date is nil.
struct MonthsAndDays
{
    qint64 months = 0;
    qint64 days = 0;
};
MonthsAndDays wholeMonthsAndDaysBetween(const QDateTime& from, const QDateTime& to, QCalendar calendar);

} // namespace dates
