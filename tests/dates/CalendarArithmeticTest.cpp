#include "dates/CalendarArithmetic.h"

#include "dates/ConventionalDays.h"
#include "tests/dates/ZonedDates.h"

#include <limits>
#include <tuple>

namespace {

struct AddingCase
{
    const char* name;
    const char* from;
    qint64 years;
    qint64 months;
    qint64 days;
    const char* expected;
};

const AddingCase kAddings[] = {
    {"OneMonthFrom31January", "2023-01-31 10:30:00", 0, 1, 0, "2023-02-28 10:30:00"},
    {"OneMonthFrom31JanuaryOfLeapYear", "2024-01-31 10:30:00", 0, 1, 0, "2024-02-29 10:30:00"},
    {"OneYearFrom29February", "2024-02-29 10:30:00", 1, 0, 0, "2025-02-28 10:30:00"},
    {"YearAndMonthClampToLeapFebruary", "2023-01-31 10:30:00", 1, 1, 0, "2024-02-29 10:30:00"},
    {"MonthAndDayClampThenAdd", "2023-01-31 10:30:00", 0, 1, 1, "2023-03-01 10:30:00"},
    {"MonthAndDayBack", "2023-03-01 10:30:00", 0, -1, -1, "2023-01-31 10:30:00"},
    {"MonthsPastDecember", "2023-05-15 08:00:00", 0, 13, 20, "2024-07-05 08:00:00"},
    {"MonthsBackPastJanuary", "2024-03-10 08:00:00", 0, -14, 1, "2023-01-11 08:00:00"},
    {"DaysOverflowTheTargetMonth", "2024-01-20 08:00:00", 0, 1, 40, "2024-03-31 08:00:00"},
    {"DaysBackIntoThePreviousYear", "2024-01-10 08:00:00", 1, 0, -40, "2024-12-01 08:00:00"},
    {"DayIntoParisSummerTime", "2024-03-30 10:30:00", 0, 0, 1, "2024-03-31 10:30:00"},
    {"MidnightAfterParisSummerTime", "2024-03-31 00:00:00", 0, 0, 1, "2024-04-01 00:00:00"},
    {"DayBackOverParisSummerTime", "2024-04-01 00:00:00", 0, 0, -1, "2024-03-31 00:00:00"},
    {"DayIntoParisWinterTime", "2024-10-26 23:00:00", 0, 0, 1, "2024-10-27 23:00:00"},
    {"MidnightAfterParisWinterTime", "2024-10-27 00:00:00", 0, 0, 1, "2024-10-28 00:00:00"},
    {"DayIntoAucklandSummerTime", "2024-09-28 12:00:00", 0, 0, 1, "2024-09-29 12:00:00"},
    {"DayIntoAucklandWinterTime", "2024-04-06 12:00:00", 0, 0, 1, "2024-04-07 12:00:00"},
    {"MonthOverParisSummerTime", "2024-03-15 00:00:00", 0, 1, 0, "2024-04-15 00:00:00"},
};

class DateByAdding : public CaseInEachZone<AddingCase>
{
};

TEST_P(DateByAdding, KeepsTheWallClockTime)
{
    const auto& adding = row();
    const QDateTime result = BVConvDay::dateByAddingYears(at(adding.from), adding.years, adding.months, adding.days);
    EXPECT_EQ(wallClock(result), adding.expected);
    EXPECT_EQ(result.timeZone(), _zone);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateByAdding,
                         ::testing::Combine(::testing::ValuesIn(kZones), ::testing::ValuesIn(kAddings)), ZoneRowName());

class Adding : public InParis
{
};

TEST_F(Adding, NothingGivesTheDateItself)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC);
    const QDateTime result = BVConvDay::dateByAddingYears(utc, 0, 0, 0);
    EXPECT_EQ(result, utc);
    EXPECT_EQ(result.timeSpec(), Qt::UTC);
    EXPECT_EQ(result.time().msec(), 123);
}

TEST_F(Adding, ATimeTheClocksSkipMovesPastTheSkip)
{
    EXPECT_EQ(wallClock(BVConvDay::nextDay(at("2024-03-30 02:30:00"))), "2024-03-31 03:30:00");
    EXPECT_EQ(wallClock(BVConvDay::dateByAddingYears(at("2024-02-29 02:30:00"), 0, 1, 2)), "2024-03-31 03:30:00");

    // In Santiago the clocks went from midnight to 01:00 on 8 September 2024.
    useZone("America/Santiago");
    const QDateTime skippedMidnight = BVConvDay::dateWithYear(2024, 9, 8);
    EXPECT_EQ(wallClock(skippedMidnight), "2024-09-08 01:00:00");
    EXPECT_EQ(wallClock(BVConvDay::nextDay(at(2024, 9, 7))), "2024-09-08 01:00:00");
    EXPECT_EQ(wallClock(BVConvDay::lastDayOfWeek(at(2024, 9, 4))), "2024-09-08 01:00:00");
}

TEST_F(Adding, ManyDaysWalkAsFarAsTheCalendarDoes)
{
    const QDate clamped(2024, 2, 29);
    for (const qint64 days : {qint64(1000000), qint64(-700000), qint64(146097), qint64(-146098)}) {
        const QDateTime result = BVConvDay::dateByAddingYears(at(2024, 1, 31), 0, 1, days);
        EXPECT_EQ(result.toTimeZone(_zone).date(), clamped.addDays(days)) << days;
    }
}

TEST_F(Adding, BeyondTheCalendarGivesNil)
{
    const qint64 huge = std::numeric_limits<qint64>::max();
    EXPECT_FALSE(BVConvDay::dateByAddingYears(at(2024, 1, 31), 0, 1, huge).isValid());
    EXPECT_FALSE(BVConvDay::dateByAddingYears(at(2024, 1, 31), 0, 0, huge).isValid());
    EXPECT_FALSE(BVConvDay::dateByAddingYears(at(2024, 1, 31), 0, 0, -huge - 1).isValid());
    EXPECT_FALSE(BVConvDay::dateByAddingYears(at(2024, 1, 31), huge, 1, -huge).isValid());
    EXPECT_FALSE(BVConvDay::dateByAddingYears(at(2024, 1, 31), 0, huge, 0).isValid());
    EXPECT_FALSE(BVConvDay::dateByAddingYears(QDateTime(), 0, 0, 1).isValid());
}

struct FarCase
{
    const char* name;
    QDateTime (*operation)(const QDateTime& from);
};

constexpr qint64 kMostInt = std::numeric_limits<int>::max();

// Each from Wednesday 31 January 2024, 10:30.
const FarCase kBeyondTheCalendar[] = {
    {"YearThreeHundredMillion", [](const QDateTime&) { return BVConvDay::dateWithYear(300000000, 1, 1); }},
    {"YearMinusThreeHundredMillion", [](const QDateTime&) { return BVConvDay::dateWithYear(-300000000, 1, 1); }},
    {"YearTenMillion", [](const QDateTime&) { return BVConvDay::dateWithYear(10000000, 1, 1); }},
    {"BillionYearsAndADay", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 1e9, 0, 1); }},
    {"BillionYearsBackAndADay", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, -1e9, 0, 1); }},
    {"BillionYears", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 1e9, 0, 0); }},
    {"MostIntYears", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, kMostInt, 0, 0); }},
    {"MostIntYearsBack", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, -kMostInt, 0, 0); }},
    {"MostIntMonths", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 0, kMostInt, 0); }},
    {"MostIntMonthsBack",
     [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 0, -kMostInt - 1, 0); }},
    {"MostIntMonthsAndADay", [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 0, kMostInt, 1); }},
    {"TenMillionYearsOfDays",
     [](const QDateTime& from) { return BVConvDay::dateByAddingYears(from, 0, 0, 3652425000); }},
    {"AddYearBillion", [](const QDateTime& from) { return BVConvDay::addYear(from, 1e9); }},
    {"AddYearBillionBack", [](const QDateTime& from) { return BVConvDay::addYear(from, -1e9); }},
    {"NextDayOfYearTenMillion",
     [](const QDateTime&) { return BVConvDay::nextDay(QDateTime(QDate(10000000, 6, 1), QTime(0, 0), Qt::UTC)); }},
    {"FirstDayOfMonthOfYearTenMillion",
     [](const QDateTime&) {
         return BVConvDay::firstDayOfMonth(QDateTime(QDate(10000000, 6, 15), QTime(0, 0), Qt::UTC));
     }},
};

class FarDate : public CaseInEachZone<FarCase>
{
};

TEST_P(FarDate, IsNil)
{
    EXPECT_EQ(wallClock(row().operation(at(2024, 1, 31, 10, 30))), "nil");
}

INSTANTIATE_TEST_SUITE_P(Zones, FarDate,
                         ::testing::Combine(::testing::ValuesIn(kZones), ::testing::ValuesIn(kBeyondTheCalendar)),
                         ZoneRowName());

TEST_F(Adding, TheFarthestYearsAreReached)
{
    EXPECT_EQ(wallClock(BVConvDay::dateWithYear(5000000, 12, 31)), "5000000-12-31 00:00:00");
    EXPECT_EQ(wallClock(BVConvDay::dateByAddingYears(at(2024, 1, 31, 10, 30), 4997976, 0, 0)),
              "5000000-01-31 10:30:00");
    EXPECT_TRUE(BVConvDay::dateWithYear(-5000000, 1, 1).isValid());
}

TEST_F(Adding, ARepeatedMidnightStartsTheDayAtItsFirstOccurrence)
{
    // In Havana the clocks went back from 01:00 to midnight on 5 November 2023: midnight came twice.
    useZone("America/Havana");
    const QDateTime firstMidnight(QDate(2023, 11, 5), QTime(4, 0), Qt::UTC);
    const QDateTime start = BVConvDay::dateWithYear(2023, 11, 5);
    EXPECT_EQ(start.toUTC(), firstMidnight);
    EXPECT_EQ(start.timeZone(), _zone);
    EXPECT_EQ(BVConvDay::lastDayOfWeek(at(2023, 10, 30)).toUTC(), firstMidnight);
    EXPECT_EQ(BVConvDay::nextDay(at(2023, 11, 4, 0, 30)).toUTC(), firstMidnight.addSecs(30 * 60));
    EXPECT_EQ(BVConvDay::sameMonthWithDay(at(2023, 11, 20), 5).toUTC(), firstMidnight);
}

using Operation = QDateTime (*)(const QDateTime&);

struct BoundCase
{
    const char* name;
    Operation operation;
    const char* from;
    const char* expected;
};

const BoundCase kBounds[] = {
    {"NextDay", BVConvDay::nextDay, "2024-05-15 13:45:00", "2024-05-16 13:45:00"},
    {"PreviousDay", BVConvDay::previousDay, "2024-05-15 13:45:00", "2024-05-14 13:45:00"},
    {"FirstDayOfWeek", BVConvDay::firstDayOfWeek, "2024-05-15 13:45:00", "2024-05-13 13:45:00"},
    {"FirstDayOfWeekOfMonday", BVConvDay::firstDayOfWeek, "2024-05-13 13:45:00", "2024-05-13 13:45:00"},
    {"FirstDayOfWeekOfSunday", BVConvDay::firstDayOfWeek, "2024-03-03 08:00:00", "2024-02-26 08:00:00"},
    {"FirstDayOfWeekOverSummerTime", BVConvDay::firstDayOfWeek, "2024-03-31 12:00:00", "2024-03-25 12:00:00"},
    {"LastDayOfWeek", BVConvDay::lastDayOfWeek, "2024-05-15 13:45:00", "2024-05-19 13:45:00"},
    {"LastDayOfWeekOfSunday", BVConvDay::lastDayOfWeek, "2024-03-03 08:00:00", "2024-03-03 08:00:00"},
    {"LastDayOfWeekOverWinterTime", BVConvDay::lastDayOfWeek, "2024-10-21 23:30:00", "2024-10-27 23:30:00"},
    {"FirstDayOfMonth", BVConvDay::firstDayOfMonth, "2024-05-15 13:45:00", "2024-05-01 00:00:00"},
    {"LastDayOfMonth", BVConvDay::lastDayOfMonth, "2024-05-15 13:45:00", "2024-05-31 00:00:00"},
    {"LastDayOfLeapFebruary", BVConvDay::lastDayOfMonth, "2024-02-10 13:45:00", "2024-02-29 00:00:00"},
    {"LastDayOfMarchOverSummerTime", BVConvDay::lastDayOfMonth, "2024-03-10 13:45:00", "2024-03-31 00:00:00"},
    {"LastDayOfOctoberOverWinterTime", BVConvDay::lastDayOfMonth, "2024-10-10 13:45:00", "2024-10-31 00:00:00"},
    {"FirstDayOfTrimester", BVConvDay::firstDayOfTrimester, "2024-05-15 13:45:00", "2024-04-01 00:00:00"},
    {"LastDayOfTrimester", BVConvDay::lastDayOfTrimester, "2024-05-15 13:45:00", "2024-06-30 00:00:00"},
    {"LastDayOfFourthTrimester", BVConvDay::lastDayOfTrimester, "2024-11-15 13:45:00", "2024-12-31 00:00:00"},
    {"FirstDayOfFirstSemester", BVConvDay::firstDayOfSemester, "2024-06-30 13:45:00", "2024-01-01 00:00:00"},
    {"FirstDayOfSecondSemester", BVConvDay::firstDayOfSemester, "2024-07-01 13:45:00", "2024-07-01 00:00:00"},
    {"FirstDayOfNextMonth", BVConvDay::firstDayOfNextMonth, "2024-05-15 13:45:00", "2024-06-01 00:00:00"},
    {"FirstDayOfNextMonthInDecember", BVConvDay::firstDayOfNextMonth, "2024-12-15 13:45:00", "2025-01-01 00:00:00"},
    {"FirstDayOfNextTrimester", BVConvDay::firstDayOfNextTrimester, "2024-05-15 13:45:00", "2024-07-01 00:00:00"},
    {"FirstDayOfNextTrimesterInFourth", BVConvDay::firstDayOfNextTrimester, "2024-11-15 13:45:00",
     "2025-01-01 00:00:00"},
    {"LastDayOfNextMonth", BVConvDay::lastDayOfNextMonth, "2024-01-31 13:45:00", "2024-02-29 00:00:00"},
    {"FirstDayOfPreviousMonth", BVConvDay::firstDayOfPreviousMonth, "2024-05-15 13:45:00", "2024-04-01 00:00:00"},
    {"FirstDayOfPreviousMonthInJanuary", BVConvDay::firstDayOfPreviousMonth, "2024-01-15 13:45:00",
     "2023-12-01 00:00:00"},
    {"LastDayOfPreviousMonth", BVConvDay::lastDayOfPreviousMonth, "2024-03-31 13:45:00", "2024-02-29 00:00:00"},
    {"FirstDayOfYear", BVConvDay::firstDayOfYear, "2024-05-15 13:45:00", "2024-01-01 00:00:00"},
    {"LastDayOfYear", BVConvDay::lastDayOfYear, "2024-05-15 13:45:00", "2024-12-31 00:00:00"},
    {"LastDayOfNextYear", BVConvDay::lastDayOfNextYear, "2024-05-15 13:45:00", "2025-12-31 00:00:00"},
    {"LastDayOfPreviousYear", BVConvDay::lastDayOfPreviousYear, "2024-05-15 13:45:00", "2023-12-31 00:00:00"},
    {"SameMonthWithDay", [](const QDateTime& date) { return BVConvDay::sameMonthWithDay(date, 20); },
     "2024-05-15 13:45:00", "2024-05-20 00:00:00"},
};

class PeriodBound : public CaseInEachZone<BoundCase>
{
};

TEST_P(PeriodBound, FallsOnTheDayOfTheDefaultZone)
{
    const auto& bound = row();
    EXPECT_EQ(wallClock(bound.operation(at(bound.from))), bound.expected);
}

TEST_P(PeriodBound, OfNilIsNil)
{
    EXPECT_FALSE(row().operation(QDateTime()).isValid());
}

INSTANTIATE_TEST_SUITE_P(Zones, PeriodBound,
                         ::testing::Combine(::testing::ValuesIn(kZones), ::testing::ValuesIn(kBounds)), ZoneRowName());

class Bounds : public ZonedTest
{
};

TEST_F(Bounds, BuiltFromTheDayOfTheDefaultZoneAndCarriedInTheDatesZone)
{
    useZone("Pacific/Auckland");
    // 1 April 09:00 in Auckland.
    const QDateTime utc(QDate(2024, 3, 31), QTime(20, 0), Qt::UTC);
    const QDateTime first = BVConvDay::firstDayOfMonth(utc);
    EXPECT_EQ(wallClock(first), "2024-04-01 00:00:00");
    EXPECT_EQ(first.timeSpec(), Qt::UTC);

    useZone("Europe/Paris");
    // 29 February 21:00 in Paris.
    const QTimeZone tokyo("Asia/Tokyo");
    const QDateTime inTokyo(QDate(2024, 3, 1), QTime(5, 0), tokyo);
    EXPECT_EQ(wallClock(BVConvDay::firstDayOfMonth(inTokyo)), "2024-02-01 00:00:00");
    EXPECT_EQ(BVConvDay::firstDayOfYear(inTokyo).timeZone(), tokyo);
    EXPECT_EQ(wallClock(BVConvDay::lastDayOfMonth(inTokyo)), "2024-02-29 00:00:00");
}

TEST_F(Bounds, LastDayOfTrimestreTellsTheTrimester)
{
    useZone("Pacific/Auckland");
    const struct
    {
        int month;
        const char* expected;
        qint64 trimester;
    } quarters[] = {{2, "2024-03-31 00:00:00", 1},
                    {5, "2024-06-30 00:00:00", 2},
                    {9, "2024-09-30 00:00:00", 3},
                    {10, "2024-12-31 00:00:00", 4}};
    for (const auto& quarter : quarters) {
        qint64 trimester = 0;
        EXPECT_EQ(wallClock(BVConvDay::lastDayOfTrimestre(at(2024, quarter.month, 15, 18), &trimester)),
                  quarter.expected);
        EXPECT_EQ(trimester, quarter.trimester);
    }
    EXPECT_EQ(wallClock(BVConvDay::lastDayOfTrimestre(at(2024, 5, 1))), "2024-06-30 00:00:00");
}

TEST_F(Bounds, LastDayOfMonthIsTheDayBeforeADayOne)
{
    useZone("Europe/Paris");
    EXPECT_TRUE(BVConvDay::isLastDayOfMonth(at(2024, 2, 29, 23, 59)));
    EXPECT_TRUE(BVConvDay::isLastDayOfMonth(at(2023, 2, 28)));
    EXPECT_FALSE(BVConvDay::isLastDayOfMonth(at(2024, 2, 28)));
    EXPECT_TRUE(BVConvDay::isLastDayOfMonth(at(2024, 3, 31, 12)));
    EXPECT_FALSE(BVConvDay::isLastDayOfMonth(QDateTime()));
}

TEST_F(Bounds, TodayIsThisMidnight)
{
    useZone("Pacific/Auckland");
    const QDate day = QDateTime::currentDateTime().toTimeZone(_zone).date();
    const QDateTime today = BVConvDay::today();
    EXPECT_EQ(today, QDateTime(day, QTime(0, 0), _zone));
    EXPECT_EQ(today.timeZone(), _zone);
}

TEST_F(Bounds, MinAndMaxPreferTheArgument)
{
    useZone("Europe/Paris");
    const QDateTime early = at(2024, 3, 5);
    const QDateTime late = at(2024, 3, 6);
    EXPECT_EQ(BVConvDay::minDate(late, early), early);
    EXPECT_EQ(BVConvDay::minDate(early, late), early);
    EXPECT_EQ(BVConvDay::maxDate(early, late), late);
    EXPECT_EQ(BVConvDay::maxDate(late, early), late);
    EXPECT_EQ(BVConvDay::minDate(early, QDateTime()), early);
    EXPECT_EQ(BVConvDay::maxDate(early, QDateTime()), early);
    const QDateTime sameInstant = early.toUTC();
    EXPECT_EQ(BVConvDay::minDate(early, sameInstant).timeSpec(), Qt::UTC);
    EXPECT_EQ(BVConvDay::maxDate(early, sameInstant).timeSpec(), Qt::UTC);
}

} // namespace
