#pragma once

#include <QDateTime>

// Components and comparisons of any date. Components are read in the current calendar and the default
// time zone (dates/CalendarContext.h), whatever zone the date carries.
namespace BVConvDay2 {

qint64 day(const QDateTime& date);
qint64 month(const QDateTime& date);
qint64 year(const QDateTime& date);
qint64 hour(const QDateTime& date);
qint64 minute(const QDateTime& date);
qint64 second(const QDateTime& date);
// 0 = Sunday, 1 = Monday ... 6 = Saturday.
qint64 weekday(const QDateTime& date);
// The quarter, 1 to 4.
qint64 trimester(const QDateTime& date);

// Comparisons of the instants, to the millisecond; false when either date is nil.
bool isBefore(const QDateTime& date, const QDateTime& other);
bool isBeforeOrEqual(const QDateTime& date, const QDateTime& other);
bool isAfter(const QDateTime& date, const QDateTime& other);
bool isAfterOrEqual(const QDateTime& date, const QDateTime& other);

// Whether the date lies between date1 and date2: "In" makes that end inclusive, "Ex" exclusive, the first
// pair of letters for date1 and the second for date2.
bool isBetweenInInDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2);
bool isBetweenExExDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2);
bool isBetweenInExDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2);
bool isBetweenExInDate1(const QDateTime& date, const QDateTime& date1, const QDateTime& date2);

bool isSameDay(const QDateTime& date, const QDateTime& other);
bool isSameMonth(const QDateTime& date, const QDateTime& other);

// 31 for months 1, 3, 5, 7, 8, 10 and 12; for month 2, 29 in a Gregorian leap year and 28 otherwise, for
// any year; 30 for every other value, even outside 1 to 12.
qint64 numberOfDaysInMonth(qint64 month, qint64 year);

} // namespace BVConvDay2
