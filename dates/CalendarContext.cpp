#include "dates/CalendarContext.h"

#include <limits>

namespace dates {

namespace {

std::optional<QCalendar>& chosenCalendar()
{
    static std::optional<QCalendar> calendar;
    return calendar;
}

std::optional<QTimeZone>& chosenZone()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

bool fitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool isWithinYears(qint64 year)
{
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace

QCalendar currentCalendar()
{
    return chosenCalendar().value_or(QCalendar());
}

QTimeZone defaultTimeZone()
{
    return chosenZone() ? *chosenZone() : QTimeZone::systemTimeZone();
}

void setCurrentCalendar(std::optional<QCalendar> calendar)
{
    chosenCalendar() = std::move(calendar);
}

void setDefaultTimeZone(std::optional<QTimeZone> zone)
{
    chosenZone() = std::move(zone);
}

CalendarFields fieldsOf(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = wallClock(date);
    const QCalendar calendar = currentCalendar();
    const QDate day = local.date();
    const QTime time = local.time();
    return {day.year(calendar), day.month(calendar), day.day(calendar), day,
            QTime(time.hour(), time.minute(), time.second())};
}

bool isWithinCalendar(const QDateTime& date)
{
    return wallClock(date).isValid();
}

QDateTime wallClock(const QDateTime& date)
{
    // The instant's own year is checked first, so that no zone offset is ever added near QDateTime's limits.
    if (!date.isValid() || !isWithinYears(date.toUTC().date().year()))
        return {};
    const QDateTime local = date.toTimeZone(defaultTimeZone());
    if (!isWithinYears(local.date().year()))
        return {};
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDateTime calendarDate(qint64 year, qint64 month, qint64 day, QTime time)
{
    if (!fitsInt(year) || !fitsInt(month) || !fitsInt(day))
        return {};
    return calendarDate(QDate(int(year), int(month), int(day), currentCalendar()), time);
}

QDateTime calendarDate(QDate date, QTime time)
{
    // Past its milliseconds' range QDateTime answers an invalid date, which would read as a skipped time
    // below, or a wrong one it calls valid: the years are bounded well inside it.
    if (!date.isValid() || !time.isValid() || !isWithinYears(date.year()))
        return {};
    const QTimeZone zone = defaultTimeZone();
    // Read with the offset from before a change of the clocks, a time they skipped going forward falls as
    // far past the change as it was past the start of the gap, and a time they repeated going back falls
    // on its first occurrence, where Qt takes the second.
    const QDateTime asUtc(date, time, Qt::UTC);
    const int offsetBefore = zone.offsetFromUtc(asUtc.addDays(-1));
    const QDateTime readBefore =
        QDateTime::fromMSecsSinceEpoch(asUtc.toMSecsSinceEpoch() - qint64(offsetBefore) * 1000, zone);
    const QDateTime result(date, time, zone);
    if (!result.isValid())
        return readBefore;
    if (readBefore < result && readBefore.date() == date && readBefore.time() == time)
        return readBefore;
    return result;
}

QDateTime inZoneOf(const QDateTime& date, const QDateTime& zoneCarrier)
{
    switch (zoneCarrier.timeSpec()) {
    case Qt::UTC:
        return date.toUTC();
    case Qt::OffsetFromUTC:
        return date.toOffsetFromUtc(zoneCarrier.offsetFromUtc());
    case Qt::LocalTime:
        return date.toLocalTime();
    case Qt::TimeZone:
        break;
    }
    return date.toTimeZone(zoneCarrier.timeZone());
}

} // namespace dates
