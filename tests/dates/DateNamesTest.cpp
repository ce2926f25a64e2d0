#include "dates/DateNames.h"

#include "tests/dates/ZonedDates.h"

#include <QLocale>

namespace {

class DateNames : public InEachZone
{
};

TEST_P(DateNames, MonthNamesAndTheirPreposition)
{
    const struct
    {
        int month;
        const char16_t* name;
        const char16_t* ofName;
        const char16_t* shortName;
        const char16_t* letter;
    } months[] = {
        {1, u"janvier", u"de janvier", u"janv.", u"J"},   {2, u"février", u"de février", u"févr.", u"F"},
        {3, u"mars", u"de mars", u"mars", u"M"},          {4, u"avril", u"d'avril", u"avr.", u"A"},
        {6, u"juin", u"de juin", u"juin", u"J"},          {7, u"juillet", u"de juillet", u"juil.", u"Jt"},
        {8, u"août", u"d'août", u"août", u"A"},           {10, u"octobre", u"d'octobre", u"oct.", u"O"},
        {12, u"décembre", u"de décembre", u"déc.", u"D"},
    };
    for (const auto& month : months) {
        // A minute into the month, carried in UTC, where it is still the month before.
        const QDateTime date = at(2024, month.month, 1, 0, 1).toUTC();
        EXPECT_EQ(BVConvDay2::frenchMonth(date), QString::fromUtf16(month.name));
        EXPECT_EQ(BVConvDay2::ofFrenchMonth(date), QString::fromUtf16(month.ofName));
        EXPECT_EQ(BVConvDay2::shortFrenchMonth(date), QString::fromUtf16(month.shortName));
        EXPECT_EQ(BVConvDay2::veryShortFrenchMonth(date), QString::fromUtf16(month.letter));
    }
}

TEST_P(DateNames, ShortDates)
{
    const QDateTime sunday = at(2024, 3, 3, 23, 59);
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(sunday), "Di 3");
    EXPECT_EQ(BVConvDay2::shortFrenchDate(sunday), "dim 3 mars");
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(at(2024, 7, 20)), "Sa 20");
    EXPECT_EQ(BVConvDay2::shortFrenchDate(at(2024, 7, 16)), "mar 16 juil.");
    EXPECT_TRUE(BVConvDay2::shortFrenchDate(QDateTime()).isNull());
}

TEST_P(DateNames, Rfc1123IsWrittenInGmt)
{
    const QDateTime instant(QDate(2024, 3, 5), QTime(13, 7, 9, 500), Qt::UTC);
    EXPECT_EQ(BVConvDay2::rfc1123DateTime(instant.toTimeZone(_zone)), "Tue, 05 Mar 2024 13:07:09 GMT");
    const QDateTime lateSunday(QDate(2023, 12, 31), QTime(23, 0), Qt::UTC);
    EXPECT_EQ(BVConvDay2::rfc1123DateTime(lateSunday), "Sun, 31 Dec 2023 23:00:00 GMT");
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Zones, DateNames, ::testing::ValuesIn(kZones), ZoneRowName());

TEST_F(ZonedTest, MonthNamesFollowTheCurrentLocale)
{
    useZone("Europe/Paris");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(BVConvDay2::frenchMonth(at(2024, 4, 1)), "April");
    EXPECT_EQ(BVConvDay2::ofFrenchMonth(at(2024, 4, 1)), "de April");
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(at(2024, 3, 3)), "Di 3");
}

} // namespace
