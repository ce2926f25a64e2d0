/*
 * Tests the readers of date components, the comparisons, the differences between dates and the
 * checks that periods overlap. Month lengths come from a plain table, and most other tests run in
 * each zone of kZones. A few tests pin Paris or switch zones inside the test to reach clock
 * changes. The Julian test sets the current calendar through dates::setCurrentCalendar. The
 * overlap tests check errors through the fixture's dialogs and console.
 */
#include "dates/DateComponents.h"

#include "dates/CalendarArithmetic.h"
#include "dates/DateDifferences.h"
#include "dates/PeriodOverlap.h"
#include "tests/dates/ZonedDates.h"

#include <QRegularExpression>

namespace {

// One row of the month-length table. Its name becomes the suffix of the test name.
struct MonthLength
{
    const char* name;
    qint64 month;
    qint64 year;
    qint64 days;
};

// The rows follow the Gregorian century rule: 1900 is common and 2000 is leap. They also cover
// negative years (-4 is leap, -100 is not) and the out-of-range months 13, 0 and -1, each of which
// gives 30.
const MonthLength kMonthLengths[] = {
    {"January", 1, 2023, 31},        {"April", 4, 2023, 30},          {"December", 12, 2023, 31},
    {"FebruaryOf2023", 2, 2023, 28}, {"FebruaryOf2024", 2, 2024, 29}, {"FebruaryOf1900", 2, 1900, 28},
    {"FebruaryOf2000", 2, 2000, 29}, {"FebruaryOfMinus4", 2, -4, 29}, {"FebruaryOfMinus100", 2, -100, 28},
    {"Month13", 13, 2024, 30},       {"Month0", 0, 2024, 30},         {"MonthMinus1", -1, 2024, 30},
};

class NumberOfDaysInMonth : public ::testing::TestWithParam<MonthLength>
{
};

TEST_P(NumberOfDaysInMonth, FollowsTheGregorianRule)
{
    EXPECT_EQ(BVConvDay2::numberOfDaysInMonth(GetParam().month, GetParam().year), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(Months, NumberOfDaysInMonth, ::testing::ValuesIn(kMonthLengths),
                         [](const auto& info) { return std::string(info.param.name); });

class Components : public InEachZone
{
};

TEST_P(Components, AreReadInTheDefaultZoneWhateverZoneTheDateCarries)
{
    // This is 00:30:15 on 31 March in the default zone, carried in UTC. In any zone east of UTC
    // that instant is still 30 March in UTC, so the readers must convert back to the default zone.
    const QDateTime date = at(2024, 3, 31, 0, 30, 15).toUTC();
    EXPECT_EQ(BVConvDay2::year(date), 2024);
    EXPECT_EQ(BVConvDay2::month(date), 3);
    EXPECT_EQ(BVConvDay2::day(date), 31);
    EXPECT_EQ(BVConvDay2::hour(date), 0);
    EXPECT_EQ(BVConvDay2::minute(date), 30);
    EXPECT_EQ(BVConvDay2::second(date), 15);
    // 31 March 2024 is a Sunday and reads as 0, Saturday as 6 and Monday as 1. Trimesters are
    // blocks of three months: April starts the second and December is in the fourth.
    EXPECT_EQ(BVConvDay2::weekday(date), 0);
    EXPECT_EQ(BVConvDay2::trimester(date), 1);
    EXPECT_EQ(BVConvDay2::weekday(at(2024, 3, 30)), 6);
    EXPECT_EQ(BVConvDay2::weekday(at(2024, 3, 25)), 1);
    EXPECT_EQ(BVConvDay2::trimester(at(2024, 4, 1)), 2);
    EXPECT_EQ(BVConvDay2::trimester(at(2024, 12, 31)), 4);
}

TEST_P(Components, SameDayAndMonth)
{
    // Days are compared in the default zone, so 23:59 carried in UTC still matches. A null date
    // never matches.
    EXPECT_TRUE(BVConvDay2::isSameDay(at(2024, 3, 31), at(2024, 3, 31, 23, 59).toUTC()));
    EXPECT_FALSE(BVConvDay2::isSameDay(at(2024, 3, 31), at(2023, 3, 31)));
    EXPECT_FALSE(BVConvDay2::isSameDay(at(2024, 3, 31), QDateTime()));
    EXPECT_TRUE(BVConvDay2::isSameMonth(at(2024, 3, 1), at(2024, 3, 31, 23, 59)));
    EXPECT_FALSE(BVConvDay2::isSameMonth(at(2024, 3, 1), at(2025, 3, 1)));
}

TEST_P(Components, Differences)
{
    // The day count compares calendar days and drops one day when the later wall-clock time is
    // earlier. So 09:00 on 2 January after 10:00 on 1 January gives 0, and a reversed pair with a
    // 1-hour shortfall gives -6.
    EXPECT_EQ(BVConvDay2::numberOfDaysSince(at(2024, 1, 2, 9), at(2024, 1, 1, 10)), 0);
    EXPECT_EQ(BVConvDay2::numberOfDaysSince(at(2024, 1, 2, 10), at(2024, 1, 1, 10)), 1);
    EXPECT_EQ(BVConvDay2::numberOfDaysSince(at(2024, 4, 1), at(2024, 3, 25)), 7);
    EXPECT_EQ(BVConvDay2::numberOfDaysSince(at(2024, 3, 25), at(2024, 4, 1)), -7);
    EXPECT_EQ(BVConvDay2::numberOfDaysSince(at(2024, 3, 25, 10), at(2024, 4, 1, 9)), -6);
    // 29 February is the last day of its month, so it completes a month begun on 31 January; 28
    // February does not.
    EXPECT_EQ(BVConvDay2::numberOfMonthsSince(at(2024, 2, 29), at(2024, 1, 31)), 1);
    EXPECT_EQ(BVConvDay2::numberOfMonthsSince(at(2024, 2, 28), at(2024, 1, 31)), 0);
    EXPECT_EQ(BVConvDay2::numberOfMonthsSince(at(2024, 1, 31), at(2024, 3, 31)), -2);
    // Likewise 28 February 2025 completes a year begun on 29 February 2024, and 27 February does
    // not.
    EXPECT_EQ(BVConvDay2::numberOfYearsSince(at(2025, 2, 28), at(2024, 2, 29)), 1);
    EXPECT_EQ(BVConvDay2::numberOfYearsSince(at(2025, 2, 27), at(2024, 2, 29)), 0);
    EXPECT_EQ(BVConvDay2::numberOfYearsSince(at(2020, 6, 1), at(2024, 5, 1)), -3);

    // Both outputs start at -1, so an output the call left untouched would fail the check. From 15
    // March 2024 to 14 May 2026 is 2 years and 1 month, because the 14th falls short of the 15th.
    qint64 years = -1;
    qint64 months = -1;
    BVConvDay2::numberOfYears(at(2026, 5, 14), &years, &months, at(2024, 3, 15));
    EXPECT_EQ(years, 2);
    EXPECT_EQ(months, 1);
    // A null years pointer is allowed, and the months output is still written.
    BVConvDay2::numberOfYears(at(2026, 5, 14), nullptr, &months, at(2024, 3, 15));
    EXPECT_EQ(months, 1);
}

TEST_F(ZonedTest, HoursAndMinutesAreThoseThatElapsed)
{
    qint64 hours = -1;
    qint64 minutes = -1;
    // 23:00 to 04:10 on the night the clocks go forward in Paris, and back in Auckland.
    useZone("Europe/Paris");
    BVConvDay2::numberOfHours(at(2024, 3, 31, 4, 10), &hours, &minutes, at(2024, 3, 30, 23, 0));
    EXPECT_EQ(hours, 4);
    EXPECT_EQ(minutes, 10);
    useZone("Pacific/Auckland");
    BVConvDay2::numberOfHours(at(2024, 4, 7, 4, 10), &hours, &minutes, at(2024, 4, 6, 23, 0));
    EXPECT_EQ(hours, 6);
    EXPECT_EQ(minutes, 10);
    // A reversed span gives both parts negative: 10:30 back to 08:00 is -2 hours and -30 minutes.
    BVConvDay2::numberOfHours(at(2024, 5, 1, 8), &hours, &minutes, at(2024, 5, 1, 10, 30));
    EXPECT_EQ(hours, -2);
    EXPECT_EQ(minutes, -30);
    // A null start date gives 0 minutes.
    BVConvDay2::numberOfHours(at(2024, 5, 1, 8), nullptr, &minutes, QDateTime());
    EXPECT_EQ(minutes, 0);
}

TEST_P(Components, ComparisonsAreOfInstants)
{
    // The comparisons use instants: the same instant carried in UTC is not "before" but is "before
    // or equal". Every comparison against a null date is false.
    const QDateTime date = at(2024, 3, 5, 12);
    const QDateTime later = date.addMSecs(1);
    EXPECT_TRUE(BVConvDay2::isBefore(date, later));
    EXPECT_FALSE(BVConvDay2::isBefore(date, date.toUTC()));
    EXPECT_TRUE(BVConvDay2::isBeforeOrEqual(date, date.toUTC()));
    EXPECT_TRUE(BVConvDay2::isAfter(later, date));
    EXPECT_TRUE(BVConvDay2::isAfterOrEqual(date, date));
    EXPECT_FALSE(BVConvDay2::isBefore(date, QDateTime()));
    EXPECT_FALSE(BVConvDay2::isAfter(date, QDateTime()));
}

INSTANTIATE_TEST_SUITE_P(Zones, Components, ::testing::ValuesIn(kZones), ZoneRowName());

class CurrentCalendar : public InParis
{
};

TEST_F(CurrentCalendar, ReadsAndBuildsTheComponents)
{
    // Components are read in the Julian calendar and dates are built in it, while wallClock still
    // writes them in the Gregorian calendar.
    dates::setCurrentCalendar(QCalendar(QCalendar::System::Julian));
    // 14 March 2024 of the Gregorian calendar is 1 March in the Julian one.
    const QDateTime date = at(2024, 3, 14, 10);
    EXPECT_EQ(BVConvDay2::day(date), 1);
    EXPECT_EQ(BVConvDay2::month(date), 3);
    // The weekday does not depend on the calendar: 14 March 2024 is a Thursday, 4.
    EXPECT_EQ(BVConvDay2::weekday(date), 4);
    EXPECT_EQ(wallClock(BVConvDay::firstDayOfMonth(date)), "2024-03-14 00:00:00");
    // Julian 29 February 2024 is Gregorian 13 March. Going back one Julian month from Julian 1
    // March 10:00 lands on Gregorian 14 February.
    EXPECT_EQ(wallClock(BVConvDay::dateWithYear(2024, 2, 29)), "2024-03-13 00:00:00");
    EXPECT_EQ(wallClock(BVConvDay::dateByAddingYears(date, 0, -1, 0)), "2024-02-14 10:00:00");
}

// One variant of the "between" check: the function to call and whether the first end, a middle
// date and the second end count as inside.
struct BetweenCase
{
    const char* name;
    bool (*between)(const QDateTime&, const QDateTime&, const QDateTime&);
    bool atFirst;
    bool inside;
    bool atSecond;
};

const BetweenCase kBetweens[] = {
    {"InIn", BVConvDay2::isBetweenInInDate1, true, true, true},
    {"ExEx", BVConvDay2::isBetweenExExDate1, false, true, false},
    {"InEx", BVConvDay2::isBetweenInExDate1, true, true, false},
    {"ExIn", BVConvDay2::isBetweenExInDate1, false, true, true},
};

class Between : public ZonedTest, public ::testing::WithParamInterface<BetweenCase>
{
};

TEST_P(Between, IncludesTheEndsItNames)
{
    useZone("Europe/Paris");
    const QDateTime first = at(2024, 3, 1);
    const QDateTime second = at(2024, 3, 31);
    const BetweenCase& test = GetParam();
    EXPECT_EQ(test.between(first, first, second), test.atFirst);
    EXPECT_EQ(test.between(at(2024, 3, 15), first, second), test.inside);
    EXPECT_EQ(test.between(second, first, second), test.atSecond);
    // One millisecond outside either end is false for every variant.
    EXPECT_FALSE(test.between(first.addMSecs(-1), first, second));
    EXPECT_FALSE(test.between(second.addMSecs(1), first, second));
}

INSTANTIATE_TEST_SUITE_P(Ends, Between, ::testing::ValuesIn(kBetweens),
                         [](const auto& info) { return std::string(info.param.name); });

class CommonDays : public InParis
{
protected:
    // An error is reported as exactly one dialog request whose informative text contains 16590,
    // and at least three console lines, the first of which is "Error 16590".
    void expectReported()
    {
        ASSERT_EQ(dialogs->requests.size(), 1);
        EXPECT_TRUE(dialogs->requests.first().informativeText.contains("16590"));
        ASSERT_GE(console.size(), 3);
        EXPECT_EQ(console.first(), "Error 16590");
    }
};

TEST_F(CommonDays, PeriodsThatMeetOrOverlap)
{
    const QDateTime march1 = at(2024, 3, 1);
    const QDateTime march31 = at(2024, 3, 31);
    // Two periods that share only their end day overlap, the order of the periods makes no
    // difference, and a single-instant period overlaps itself. A period starting 1 ms after the
    // other ends does not overlap. Valid input raises no dialog.
    EXPECT_TRUE(BVConvDay2::hasCommonDaysBegin1(march1, march31, march31, at(2024, 4, 30)));
    EXPECT_TRUE(BVConvDay2::hasCommonDaysBegin1(march1, march31, at(2024, 3, 10), at(2024, 3, 20)));
    EXPECT_TRUE(BVConvDay2::hasCommonDaysBegin1(at(2024, 3, 10), at(2024, 3, 20), march1, march31));
    EXPECT_TRUE(BVConvDay2::hasCommonDaysBegin1(march1, march1, march1, march1));
    EXPECT_FALSE(BVConvDay2::hasCommonDaysBegin1(march1, march31, march31.addMSecs(1), at(2024, 4, 30)));
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_F(CommonDays, AMissingDateIsReported)
{
    // A null date gives false and is reported. The console lists the four dates in order, with the
    // null one written as (null).
    EXPECT_FALSE(BVConvDay2::hasCommonDaysBegin1(at(2024, 3, 1), QDateTime(), at(2024, 3, 1), at(2024, 3, 31)));
    expectReported();
    EXPECT_TRUE(console.contains("2024-03-01 00:00:00 CET (null) 2024-03-01 00:00:00 CET 2024-03-31 00:00:00 CET"))
        << console.join('\n').toStdString();
}

TEST_F(CommonDays, AnInvertedPeriodIsReported)
{
    // A second period that ends before it begins gives false and is reported.
    EXPECT_FALSE(BVConvDay2::hasCommonDaysBegin1(at(2024, 3, 1), at(2024, 3, 31), at(2024, 3, 20), at(2024, 3, 10)));
    expectReported();
}

} // namespace
