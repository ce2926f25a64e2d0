#pragma once

#include <QDateTime>

// Calendar dates built from components, period bounds and month and year arithmetic. Every bound is at
// 00:00:00; components are read in the current calendar and the default time zone
// (dates/CalendarContext.h). A nil (invalid) date gives nil.
namespace BVConvDay {

// The day at 00:00:00 in the default time zone (its first midnight, when the clocks repeat one); nil
// when the calendar has no such day, or outside the years of dates/CalendarContext.h.
QDateTime dateWithYear(qint64 year, qint64 month, qint64 day);
// Today at 00:00:00.
QDateTime today();

// Steps through dateByAddingYears, so they come out in the default time zone, at the date's time of day.
QDateTime nextDay(const QDateTime& date);
QDateTime previousDay(const QDateTime& date);
// The Monday and the Sunday of the date's week (weeks run Monday to Sunday).
QDateTime firstDayOfWeek(const QDateTime& date);
QDateTime lastDayOfWeek(const QDateTime& date);

// These carry the date's time zone.
QDateTime firstDayOfMonth(const QDateTime& date);
QDateTime firstDayOfTrimester(const QDateTime& date);
QDateTime firstDayOfSemester(const QDateTime& date);
QDateTime firstDayOfNextMonth(const QDateTime& date);
QDateTime firstDayOfNextTrimester(const QDateTime& date);
QDateTime firstDayOfPreviousMonth(const QDateTime& date);
QDateTime firstDayOfYear(const QDateTime& date);
QDateTime lastDayOfYear(const QDateTime& date);
QDateTime lastDayOfNextYear(const QDateTime& date);
QDateTime lastDayOfPreviousYear(const QDateTime& date);
// The day is not compared with the month's length.
QDateTime sameMonthWithDay(const QDateTime& date, qint64 day);

// Found by stepping back a day, so in the default time zone.
QDateTime lastDayOfMonth(const QDateTime& date);
QDateTime lastDayOfTrimester(const QDateTime& date);
QDateTime lastDayOfNextMonth(const QDateTime& date);
QDateTime lastDayOfPreviousMonth(const QDateTime& date);

// The earlier (later) of the two; a nil argument gives the date, equal dates give the argument.
QDateTime minDate(const QDateTime& date, const QDateTime& other);
QDateTime maxDate(const QDateTime& date, const QDateTime& other);

bool isLastDayOfMonth(const QDateTime& date);

// 31 March, 30 June, 30 September or 31 December of the date's year, in the default time zone; the
// quarter 1 to 4 is stored through trimestre when given.
QDateTime lastDayOfTrimestre(const QDateTime& date, qint64* trimestre = nullptr);

// No change at all gives the date itself. A change of one component is the calendar's own: 31 January
// plus one month is the last day of February. A change of two or three clamps the day to the target
// month, then adds the days: 31 January plus one month and one day is 1 March. The time of day is kept
// to the second; the result is in the default time zone, nil beyond the calendar's range.
QDateTime dateByAddingYears(const QDateTime& date, qint64 years, qint64 months, qint64 days);

} // namespace BVConvDay
