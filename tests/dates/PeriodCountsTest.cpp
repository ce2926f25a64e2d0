/*
 * Tests the day, weekday, month-end and month counts of BVConvDay in Paris and Auckland, with one
 * case in Santiago. Each parameterized test gets its zone from InEachZone::SetUp and builds
 * wall-clock times in that zone with at(). Counts are compared as numbers, and lists of dates are
 * compared as wall-clock strings. The chosen weeks straddle daylight-saving changes, so a day
 * stepped as a fixed 24 hours would give a different result.
 */
#include "dates/PeriodCounts.h"

#include "dates/CalendarArithmetic.h"
#include "tests/dates/ZonedDates.h"

namespace {

class PeriodCounts : public InEachZone
{
protected:
    // Reads each date back in the test's zone, so lists compare as text and an invalid date shows
    // as "nil".
    QStringList wallClocks(const QList<QDateTime>& dates) const
    {
        QStringList texts;
        for (const QDateTime& date : dates)
            texts.append(wallClock(date));
        return texts;
    }
};

TEST_P(PeriodCounts, WorkingDaysLeaveOutSundays)
{
    // Monday 25 to Sunday 31 March 2024, over the change to summer time in Paris.
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 3, 25), at(2024, 3, 31)), 6);
    // Monday 25 through Saturday 30 give 6 and Sunday 31 adds nothing, so reaching Monday 1 April
    // gives 7. Equal bounds count their single day, a start after the end counts 0, and an invalid
    // bound on either side counts 0.
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 3, 25), at(2024, 4, 1)), 7);
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 3, 25), at(2024, 3, 25)), 1);
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 3, 26), at(2024, 3, 25)), 0);
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(QDateTime(), at(2024, 3, 25)), 0);
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 3, 25), QDateTime()), 0);
}

TEST_P(PeriodCounts, AnEndEarlierInTheDayLeavesOutItsDay)
{
    // Monday 21 at 12:00 to Saturday 26 at 11:00 counts Monday to Friday, 5. With the end at
    // 12:00, the same time of day as the start, Saturday is counted too, giving 6.
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 10, 21, 12), at(2024, 10, 26, 11)), 5);
    EXPECT_EQ(BVConvDay::countOuvrablesUntil(at(2024, 10, 21, 12), at(2024, 10, 26, 12)), 6);
}

TEST_P(PeriodCounts, FlaggedWeekdays)
{
    // Two weeks from Monday 21 October 2024, over the change to winter time in Paris.
    const QDateTime monday = at(2024, 10, 21);
    const QDateTime sunday = at(2024, 11, 3);
    // Each true flag selects one weekday, and two weeks hold two of each. So five flags give 10,
    // one flag gives 2 and two flags give 4. Reversed bounds give 0 even with every flag set.
    EXPECT_EQ(BVConvDay::countOuvresUntil(monday, sunday, true, true, true, true, true, false, false), 10);
    EXPECT_EQ(BVConvDay::countOuvresUntil(monday, sunday, false, false, false, false, false, false, true), 2);
    EXPECT_EQ(BVConvDay::countOuvresUntil(monday, sunday, false, false, true, false, false, true, false), 4);
    EXPECT_EQ(BVConvDay::countOuvresUntil(sunday, monday, true, true, true, true, true, true, true), 0);
}

TEST_P(PeriodCounts, EndsOfMonths)
{
    // The end at midnight on 31 March is itself a month end, so March is listed. February ends on
    // the 29th in 2024.
    EXPECT_EQ(wallClocks(*BVConvDay::endsOfMonthsUntil(at(2024, 1, 15), at(2024, 3, 31))),
              QStringList({"2024-01-31 00:00:00", "2024-02-29 00:00:00", "2024-03-31 00:00:00"}));
    // The end on 29 November falls before 30 November, so November is left out.
    EXPECT_EQ(wallClocks(*BVConvDay::endsOfMonthsUntil(at(2024, 9, 15), at(2024, 11, 29))),
              QStringList({"2024-09-30 00:00:00", "2024-10-31 00:00:00"}));
    // A range with no month end gives an empty list, not an empty optional. Reversed or invalid
    // bounds give no value at all.
    const auto none = BVConvDay::endsOfMonthsUntil(at(2024, 1, 15), at(2024, 1, 20));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(BVConvDay::endsOfMonthsUntil(at(2024, 1, 21), at(2024, 1, 20)).has_value());
    EXPECT_FALSE(BVConvDay::endsOfMonthsUntil(QDateTime(), at(2024, 1, 20)).has_value());
}

TEST_P(PeriodCounts, MonthsTouched)
{
    // Every calendar month touched counts, even for a single day: 31 January to 1 February gives
    // 2. December 2023, twelve months of 2024 and January 2025 give 14.
    EXPECT_EQ(BVConvDay::monthsUntil(at(2024, 1, 31), at(2024, 2, 1)), 2);
    EXPECT_EQ(BVConvDay::monthsUntil(at(2024, 1, 1), at(2024, 1, 31, 23, 59)), 1);
    EXPECT_EQ(BVConvDay::monthsUntil(at(2023, 12, 31, 23), at(2025, 1, 1)), 14);
    EXPECT_EQ(BVConvDay::monthsUntil(at(2024, 2, 1), at(2024, 1, 31)), 0);
}

TEST_F(ZonedTest, DaysStepOverAMidnightTheClocksSkip)
{
    // In Santiago the clocks went from midnight to 01:00 on Sunday 8 September 2024.
    useZone("America/Santiago");
    // With all seven flags set, 2 to 15 September is 14 days. The skipped midnight of the 8th must
    // still count as a day.
    EXPECT_EQ(BVConvDay::countOuvresUntil(at(2024, 9, 2), at(2024, 9, 15), true, true, true, true, true, true, true),
              14);
    // The month ends are 31 August, 30 September and 31 October.
    EXPECT_EQ(BVConvDay::endsOfMonthsUntil(at(2024, 8, 2), at(2024, 10, 31))->size(), 3);
}

// Runs every PeriodCounts test once per entry of kZones, with rows named after the zone's city.
INSTANTIATE_TEST_SUITE_P(Zones, PeriodCounts, ::testing::ValuesIn(kZones), ZoneRowName());

} // namespace
