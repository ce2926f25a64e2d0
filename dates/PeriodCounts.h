#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

// Counts over a period from a date to an end date, both included. Days are stepped at the date's time of
// day and compared as instants: an end earlier in the day than the date's time leaves out its last day.
namespace BVConvDay {

// The days of the period that are not Sundays (no public holidays); 0 when the date is after the end.
qint64 countOuvrablesUntil(const QDateTime& date, const QDateTime& end);
// The days of the period whose weekday is flagged; 0 when the date is after the end.
qint64 countOuvresUntil(const QDateTime& date, const QDateTime& end, bool monday, bool tuesday, bool wednesday,
                        bool thursday, bool friday, bool saturday, bool sunday);

// The last day of each month from the date's month on, while on or before the end; empty when the date's
// own month ends after the end, nil when the date is after the end.
std::optional<QList<QDateTime>> endsOfMonthsUntil(const QDateTime& date, const QDateTime& end);

// The calendar months touched from the date's month to the end's, both included (the same month gives 1);
// 0 when the date is after the end.
qint64 monthsUntil(const QDateTime& date, const QDateTime& end);

} // namespace BVConvDay
