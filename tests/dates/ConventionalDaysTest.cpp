/*
 * Tests conventional day arithmetic, in which every month counts 30 days and a year counts 360, on
 * each zone of kZones. The tests cover reading the day of the month, counting days and years
 * between two dates, and adding days or fractions of a year. Dates come from the fixture's at(),
 * and wallClock turns results into text for comparison.
 */
#include "dates/ConventionalDays.h"

#include "tests/dates/ZonedDates.h"

#include <cmath>
#include <tuple>

namespace {

class Conventional : public InEachZone
{
};

TEST_P(Conventional, DayOfMonth)
{
    // Day 31, and the last day of February in both leap and common years, read as 30. Every other
    // day, 27 February included, reads as itself. The time 23:30 sits late in the day, so reading
    // the day in the wrong zone would show here.
    const struct
    {
        int year, month, day;
        qint64 expected;
    } days[] = {{2024, 5, 15, 15}, {2024, 3, 31, 30}, {2024, 4, 30, 30}, {2024, 2, 28, 30},
                {2024, 2, 29, 30}, {2023, 2, 28, 30}, {2024, 2, 27, 27}, {2024, 1, 29, 29}};
    for (const auto& day : days)
        EXPECT_EQ(BVConvDay::convDayOfMonth(at(day.year, day.month, day.day, 23, 30)), day.expected)
            << day.year << "-" << day.month << "-" << day.day;
}

TEST_P(Conventional, DaysUntil)
{
    // The count includes both ends. For example 25 March to 5 April gives (4 − 3) × 30 + (5 − 25)
    // + 1 = 11, and 1 to 31 January gives 30.
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 1), at(2024, 1, 31)), 30);
    // A single day, with start equal to end, counts as 1 and not 0.
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 31), at(2024, 1, 31)), 1);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 15), at(2024, 1, 15)), 1);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 3, 1), at(2024, 3, 31)), 30);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2023, 3, 1), at(2023, 3, 31)), 30);
    // A whole calendar year from 1 January to 31 December gives exactly 360.
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 1), at(2024, 12, 31)), 360);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2023, 2, 1), at(2023, 2, 28)), 30);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 3, 25), at(2024, 4, 5)), 11);
    // A period that ends before it begins holds no day.
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 3, 1), at(2024, 1, 1)), 0);
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 2), at(2024, 1, 1)), 0);
    // The same day with an end one hour before the start also gives 0, so the order of the two
    // instants is checked and not just their days.
    EXPECT_EQ(BVConvDay::convDayUntil(at(2024, 1, 15, 12), at(2024, 1, 15, 11)), 0);
}

TEST_P(Conventional, AddingDays)
{
    // Each row is a start, a signed count of conventional days and the expected wall clock. The
    // rows cover month ends, a leap February, a whole 360-day year in both directions and a count
    // of zero.
    const struct
    {
        QDateTime from;
        qint64 days;
        const char* expected;
    } additions[] = {
        {at(2023, 1, 31), 30, "2023-02-28 00:00:00"},    {at(2023, 12, 31), 360, "2024-12-31 00:00:00"},
        {at(2024, 3, 30), 1, "2024-03-31 00:00:00"},     {at(2024, 1, 15), 45, "2024-03-01 00:00:00"},
        {at(2024, 12, 31), -360, "2023-12-31 00:00:00"}, {at(2024, 3, 31), -30, "2024-02-29 00:00:00"},
        {at(2024, 10, 26), 0, "2024-10-26 00:00:00"},
    };
    for (const auto& addition : additions)
        EXPECT_EQ(wallClock(BVConvDay::addConvDay(addition.from, addition.days)), addition.expected)
            << wallClock(addition.from).toStdString() << " + " << addition.days;
}

TEST_P(Conventional, AddingYears)
{
    EXPECT_EQ(wallClock(BVConvDay::addYear(at(2024, 1, 1), 1)), "2024-12-31 00:00:00");
    // One year from 1 January lands on 31 December, the end day included, so half a year lands on
    // 30 June.
    EXPECT_EQ(wallClock(BVConvDay::addYear(at(2024, 1, 1), 0.5)), "2024-06-30 00:00:00");
    EXPECT_EQ(wallClock(BVConvDay::addYear(at(2024, 1, 1), 2)), "2025-12-31 00:00:00");
    // 0.25 / 360 of a year is half a day: rounded up to a whole day.
    EXPECT_EQ(wallClock(BVConvDay::addYear(at(2024, 1, 1), 1.0 / 720)), "2024-01-01 00:00:00");
    EXPECT_EQ(wallClock(BVConvDay::addYear(at(2024, 1, 1), -1.0 / 720)), "2023-12-30 00:00:00");
    // NaN, infinity and a count too large for any date each give an invalid QDateTime.
    EXPECT_FALSE(BVConvDay::addYear(at(2024, 1, 1), std::nan("")).isValid());
    EXPECT_FALSE(BVConvDay::addYear(at(2024, 1, 1), HUGE_VAL).isValid());
    EXPECT_FALSE(BVConvDay::addYear(at(2024, 1, 1), 1e300).isValid());
}

TEST_P(Conventional, YearsUntil)
{
    // The result is the conventional days divided by 360: 1 January to 1 July is 180 / 360 = 0.5.
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 1, 1), at(2024, 7, 1)), 0.5);
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 1, 1), at(2025, 1, 1)), 1.0);
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2023, 2, 28), at(2024, 2, 29)), 1.0 + 1.0 / 360);
    // 31 January and 29 February are both read as day 30, so they are exactly one month, 1/12 of a
    // year, apart.
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 1, 31), at(2024, 2, 29)), 1.0 / 12);
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 3, 1), at(2024, 3, 15)), 14.0 / 360);
    // Neither a month nor a day not yet complete at the end counts.
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 7, 1, 12), at(2024, 8, 1, 11)), 30.0 / 360);
    // A reversed period gives a negative fraction here, whereas convDayUntil gives 0 for a
    // reversed period.
    EXPECT_DOUBLE_EQ(BVConvDay::yearsUntil(at(2024, 7, 1), at(2023, 7, 1)), -1.0);
}

// The suite runs once for each zone in kZones, and ZoneRowName names each run.
INSTANTIATE_TEST_SUITE_P(Zones, Conventional, ::testing::ValuesIn(kZones), ZoneRowName());

} // namespace
