#pragma once

#include <QDateTime>

// The 30/360 convention of accounting: every month counts 30 days and every year 360.
namespace BVConvDay {

// The day of the month, except 30 for the 30th and the 31st, and for 28 and 29 February in every year.
qint64 convDayOfMonth(const QDateTime& date);
// The conventional days from the date to the end, both included: 360 for 1 January to 31 December,
// 1 for a single day, 0 when the date is after the end.
qint64 convDayUntil(const QDateTime& date, const QDateTime& end);
// The last day of a period of that many conventional days that begins the day after the date.
QDateTime addConvDay(const QDateTime& date, qint64 days);
// The last day of a period of that many 360-day years that begins on the date (rounded to whole days,
// half away from zero); nil for a number of years that is not finite.
QDateTime addYear(const QDateTime& date, double years);
// The Gregorian years, months and days from the date to the end, as years + months / 12 + days / 360,
// with a remainder of 31 days counting as 30.
double yearsUntil(const QDateTime& date, const QDateTime& end);

} // namespace BVConvDay
