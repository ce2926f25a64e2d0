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

QDateTime wallClock(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toTimeZone(defaultTimeZone());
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
    if (!date.isValid() || !time.isValid())
        return {};
    const QTimeZone zone = defaultTimeZone();
    const QDateTime result(date, time, zone);
    if (result.isValid())
        return result;
    // A wall-clock time skipped when the clocks went forward: read with the offset from before the
    // change, it falls as far past the change as it was past the start of the gap.
    const QDateTime asUtc(date, time, Qt::UTC);
    const int offsetBefore = zone.offsetFromUtc(asUtc.addDays(-1));
    return QDateTime::fromMSecsSinceEpoch(asUtc.toMSecsSinceEpoch() - qint64(offsetBefore) * 1000, zone);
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
