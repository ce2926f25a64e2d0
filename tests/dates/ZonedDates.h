#pragma once

#include "dates/CalendarContext.h"
#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QDateTime>
#include <QTimeZone>
#include <string>
#include <tuple>

// Calendar cases run in Paris and in Auckland, twelve or thirteen hours ahead of it with the opposite
// daylight-saving season, so that a component read in the wrong zone, or a day stepped as 24 hours,
// shows.
const char* const kZones[] = {"Europe/Paris", "Pacific/Auckland"};

inline std::string zoneName(const char* zone)
{
    std::string name(zone);
    return name.substr(name.find('/') + 1);
}

// Names test rows after their zone ("Auckland"), or their zone and case ("Auckland_OneMonthFrom31January").
struct ZoneRowName
{
    std::string operator()(const ::testing::TestParamInfo<const char*>& info) const { return zoneName(info.param); }
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<const char*, Case>>& info) const
    {
        return zoneName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    }
};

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
    QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0) const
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

// Each test in every zone of kZones.
class InEachZone : public ZonedTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ZonedTest::SetUp();
        useZone(GetParam());
    }
};

// Each row of a table of cases in every zone of kZones.
template <typename Case>
class CaseInEachZone : public ZonedTest, public ::testing::WithParamInterface<std::tuple<const char*, Case>>
{
protected:
    void SetUp() override
    {
        ZonedTest::SetUp();
        useZone(std::get<0>(this->GetParam()));
    }

    const Case& row() const { return std::get<1>(this->GetParam()); }
};

class InParis : public ZonedTest
{
protected:
    void SetUp() override
    {
        ZonedTest::SetUp();
        useZone("Europe/Paris");
    }
};
