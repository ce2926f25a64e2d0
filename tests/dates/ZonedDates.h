#pragma once

#include "dates/CalendarContext.h"
#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QDateTime>
#include <QTimeZone>
#include <string>

// Calendar cases run in Paris and in Auckland, twelve or thirteen hours ahead of it with the opposite
// daylight-saving season, so that a component read in the wrong zone, or a day stepped as 24 hours,
// shows.
const char* const kZones[] = {"Europe/Paris", "Pacific/Auckland"};

inline std::string zoneName(const char* zone)
{
    std::string name(zone);
    return name.substr(name.find('/') + 1);
}

class ZonedTest : public IsolatedTest
{
protected:
    void useZone(const char* zone)
    {
        _zone = QTimeZone(QByteArray(zone));
        ASSERT_TRUE(_zone.isValid()) << zone;
        dates::setDefaultTimeZone(_zone);
    }

    // A wall-clock time of the default zone.
    QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int msec = 0) const
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), _zone);
    }

    // A wall-clock time of the default zone written "2024-03-05 14:07:09".
    QDateTime at(const char* wallClock) const
    {
        const QDateTime read =
            QDateTime::fromString(QString::fromLatin1(wallClock), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QDateTime(read.date(), read.time(), _zone);
    }

    // The wall-clock reading of a date in the default zone, "2024-03-05 14:07:09", or "nil".
    QString wallClock(const QDateTime& date) const
    {
        if (!date.isValid())
            return QStringLiteral("nil");
        return date.toTimeZone(_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    QTimeZone _zone;
};
