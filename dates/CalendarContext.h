#pragma once

#include <QCalendar>
#include <QDateTime>
#include <QTimeZone>
#include <optional>

namespace dates {

// The calendar and the time zone in which every date component is read and every calendar date is
// built: the system's own (Gregorian, the system time zone) until set. Tests set them to run the same
// cases in several zones.
QCalendar currentCalendar();
QTimeZone defaultTimeZone();
void setCurrentCalendar(std::optional<QCalendar> calendar);
void setDefaultTimeZone(std::optional<QTimeZone> zone);

// The years, Gregorian, in which calendar dates are built and read: far beyond any period of accounts, and
// within what QDateTime (about 292 million years either way) and the ICU calendar that writes dates (about
// 5.8 million) both hold. No date outside them is built, and one given reads as nil: no components, no text.
inline constexpr qint64 kFirstYear = -5'000'000;
inline constexpr qint64 kLastYear = 5'000'000;

// Whether the date is valid and its wall-clock reading in the default time zone falls within those years.
bool isWithinCalendar(const QDateTime& date);

// A date's components in the current calendar and the default time zone. The time keeps whole
// seconds only: that is what a date rebuilt from its components carries.
struct CalendarFields
{
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    QDate date;
    QTime time;
};
CalendarFields fieldsOf(const QDateTime& date);

// The date's wall-clock reading in the default time zone, carried as UTC so that readings compare and
// convert without any zone; nil for nil and outside the calendar's years.
QDateTime wallClock(const QDateTime& date);

// The calendar date of a day of the current calendar at a time of day, in the default time zone;
// invalid (nil) when the day does not exist or falls outside the calendar's years. A time that the zone
// skips when the clocks go forward is moved forward by the length of the skip (02:30 becomes 03:30); a
// time that it repeats when they go back is its first occurrence, so that a day starts at its first
// midnight.
QDateTime calendarDate(qint64 year, qint64 month, qint64 day, QTime time = QTime(0, 0));
QDateTime calendarDate(QDate date, QTime time);

// The same instant, carried in the time zone of another date.
QDateTime inZoneOf(const QDateTime& date, const QDateTime& zoneCarrier);

} // namespace dates
