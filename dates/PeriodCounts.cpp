#include "dates/PeriodCounts.h"

#include "dates/CalendarArithmetic.h"
#include "dates/CalendarContext.h"
#include "dates/DateComponents.h"

namespace BVConvDay {

qint64 countOuvrablesUntil(const QDateTime& date, const QDateTime& end)
{
    return countOuvresUntil(date, end, true, true, true, true, true, true, false);
}

qint64 countOuvresUntil(const QDateTime& date, const QDateTime& end, bool monday, bool tuesday, bool wednesday,
                        bool thursday, bool friday, bool saturday, bool sunday)
{
    const bool counted[] = {sunday, monday, tuesday, wednesday, thursday, friday, saturday};
    qint64 count = 0;
    // Each day is counted from the first, not from the day before, so that a time moved by a clock
    // change on one day does not carry over to the following ones.
    for (qint64 offset = 0;; ++offset) {
        const QDateTime day = dateByAddingYears(date, 0, 0, offset);
        if (!BVConvDay2::isBeforeOrEqual(day, end))
            return count;
        count += counted[BVConvDay2::weekday(day)];
    }
}

std::optional<QList<QDateTime>> endsOfMonthsUntil(const QDateTime& date, const QDateTime& end)
{
    if (!date.isValid() || !end.isValid() || BVConvDay2::isAfter(date, end))
        return std::nullopt;
    QList<QDateTime> ends;
    for (QDateTime last = lastDayOfMonth(date); BVConvDay2::isBeforeOrEqual(last, end); last = lastDayOfNextMonth(last))
        ends.append(last);
    return ends;
}

qint64 monthsUntil(const QDateTime& date, const QDateTime& end)
{
    if (!date.isValid() || !end.isValid() || BVConvDay2::isAfter(date, end))
        return 0;
    // Counted rather than stepped month by month: both months are read in the same zone, so the end's
    // month is never before the date's.
    const dates::CalendarFields first = dates::fieldsOf(date);
    const dates::CalendarFields last = dates::fieldsOf(end);
    return (last.year - first.year) * 12 + (last.month - first.month) + 1;
}

} // namespace BVConvDay
