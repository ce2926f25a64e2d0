/*
 * Tests the text writers and parsers of dates. Each writer is run in each zone on one instant
 * carried in UTC, and is checked on null input and on dates too far off to write. Further tests
 * cover locale and zone changes, parsing a time the clocks skip, and round trips of writer then
 * parser in every zone. A table of texts checks what each parser accepts or rejects, with Auckland
 * as the default zone.
 */
#include "dates/DateLayouts.h"

#include "dates/DateParsers.h"
#include "tests/dates/ZonedDates.h"

#include <QLocale>
#include <limits>
#include <tuple>

namespace {

using Writer = QString (*)(const QDateTime&);
using Parser = QDateTime (*)(const QString&);

// One writer row. The expected text is UTF-16 because some layouts hold non-ASCII characters such
// as "à".
struct WriterCase
{
    const char* name;
    Writer writer;
    const char16_t* expected;
};

// Tuesday 5 March 2024, 14:07:09.123 on the wall clock of the default zone.
const WriterCase kWriters[] = {
    {"SQL", BVConvDay2::formatSQL, u"2024-03-05"},
    {"QuotesSQL", BVConvDay2::formatQuotesSQL, u"'2024-03-05'"},
    {"French", BVConvDay2::formatFrench, u"05/03/2024"},
    {"FrenchSmall", BVConvDay2::formatFrenchSmall, u"05/03/24"},
    {"FrenchEtat", BVConvDay2::formatFrenchEtat, u"05.03.24"},
    {"FullSeparatorPoint", BVConvDay2::formatFullSeparatorPoint, u"05.03.2024"},
    {"JJMMAAAA", BVConvDay2::formatJJMMAAAA, u"05032024"},
    {"JJMMAAAA2", BVConvDay2::formatJJMMAAAA2, u"05 03 2024"},
    {"EEEEJJMMAAAA", BVConvDay2::formatEEEEJJMMAAAA, u"mardi 5 mars 2024"},
    {"JJMMAA", BVConvDay2::formatJJMMAA, u"050324"},
    {"JJMM", BVConvDay2::formatJJMM, u"05/03"},
    {"JJMM2", BVConvDay2::formatJJMM2, u"0503"},
    {"JJMMAAHHMM", BVConvDay2::formatJJMMAAHHMM, u"05/03/24 14:07"},
    {"JJMMAAAAHHMM", BVConvDay2::formatJJMMAAAAHHMM, u"05/03/2024 14:07"},
    {"JJMMAAAAAHHHMM", BVConvDay2::formatJJMMAAAAAHHHMM, u"05/03/2024 à 14 H 07"},
    {"JJMMAAAAAHHMMSS", BVConvDay2::formatJJMMAAAAAHHMMSS, u"05/03/2024 à 14:07:09"},
    {"JJMMAAHHMMSS", BVConvDay2::formatJJMMAAHHMMSS, u"05-03-24-140709"},
    {"AAAAMMJJ", BVConvDay2::formatAAAAMMJJ, u"20240305"},
    {"AAAAMM", BVConvDay2::formatAAAAMM, u"202403"},
    {"AAAAMMJJHHMM2", BVConvDay2::formatAAAAMMJJHHMM2, u"202403051407"},
    {"AAAAMMJJHHMMSS", BVConvDay2::formatAAAAMMJJHHMMSS, u"20240305140709"},
    {"AAAAMMJJHHMMSSFFF", BVConvDay2::formatAAAAMMJJHHMMSSFFF, u"20240305140709123"},
    {"AAMMJJHHMMSSFFF", BVConvDay2::formatAAMMJJHHMMSSFFF, u"240305140709123"},
    {"AAAAMMJJHHMM", BVConvDay2::formatAAAAMMJJHHMM, u"2024-03-05 14 H 07"},
    {"AAMMJJ", BVConvDay2::formatAAMMJJ, u"240305"},
    {"AAMM", BVConvDay2::formatAAMM, u"2403"},
    {"AAMM2", BVConvDay2::formatAAMM2, u"24/03"},
    {"MMJJ", BVConvDay2::formatMMJJ, u"03-05"},
    {"MMAAAA", BVConvDay2::formatMMAAAA, u"032024"},
    {"MMAAAA2", BVConvDay2::formatMMAAAA2, u"03/2024"},
    {"MMAA", BVConvDay2::formatMMAA, u"0324"},
    {"MMAA2", BVConvDay2::formatMMAA2, u"03/24"},
    {"AAAA", BVConvDay2::formatAAAA, u"2024"},
    {"AA", BVConvDay2::formatAA, u"24"},
    {"Month", BVConvDay2::formatMonth, u"03"},
    {"Day", BVConvDay2::formatDay, u"05"},
    {"HHMMSS", BVConvDay2::formatHHMMSS, u"14:07:09"},
    {"HHMM", BVConvDay2::formatHHMM, u"14 H 07"},
    {"HHMM2", BVConvDay2::formatHHMM2, u"1407"},
    {"HHMM3", BVConvDay2::formatHHMM3, u"14:07"},
    {"HH", BVConvDay2::formatHH, u"14"},
    {"MM", BVConvDay2::formatMM, u"07"},
    {"TimestampSQL", BVConvDay2::formatTimestampSQL, u"2024-03-05 14:07:09"},
    {"TimestampForFile", BVConvDay2::formatTimestampForFile, u"2024-03-05 140709"},
    {"FrenchTimestamp", BVConvDay2::formatFrenchTimestamp, u"05/03/2024 14:07:09"},
    {"TimestampT", BVConvDay2::formatTimestampT, u"2024-03-05T14:07:09"},
};

// The fixture pairs a zone with a row, and row() returns the row of the current case.
class Layout : public CaseInEachZone<WriterCase>
{
};

TEST_P(Layout, WritesTheWallClockOfTheDefaultZone)
{
    const auto& layout = row();
    // The instant is carried in UTC, so each writer must convert it to the default zone's wall
    // clock. The .123 milliseconds appear only in the FFF layouts.
    const QDateTime carriedInUtc = at(2024, 3, 5, 14, 7, 9, 123).toUTC();
    EXPECT_EQ(layout.writer(carriedInUtc), QString::fromUtf16(layout.expected));
    // A null date gives a null QString, not just an empty one.
    EXPECT_TRUE(layout.writer(QDateTime()).isNull());
}

TEST_P(Layout, OfADateBeyondTheCalendarIsNil)
{
    const auto& layout = row();
    // Years of plus or minus ten million and the largest millisecond count each give a null text,
    // while year five million still writes text.
    EXPECT_TRUE(layout.writer(QDateTime(QDate(10000000, 10, 30), QTime(12, 0), Qt::UTC)).isNull());
    EXPECT_TRUE(layout.writer(QDateTime(QDate(-10000000, 10, 30), QTime(12, 0), Qt::UTC)).isNull());
    EXPECT_TRUE(layout.writer(QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max(), Qt::UTC)).isNull());
    EXPECT_FALSE(layout.writer(QDateTime(QDate(5000000, 6, 30), QTime(12, 0), Qt::UTC)).isEmpty());
}

// Combine runs every writer in every zone.
INSTANTIATE_TEST_SUITE_P(Zones, Layout, ::testing::Combine(::testing::ValuesIn(kZones), ::testing::ValuesIn(kWriters)),
                         ZoneRowName());

class Layouts : public InParis
{
};

TEST_F(Layouts, WeekdayAndMonthNamesFollowTheCurrentLocale)
{
    // Weekday and month names follow the default QLocale. The digit layouts keep plain ASCII
    // digits under an Arabic locale. At 14:00 the FFF layout ends in 0000000.
    const QDateTime date = at(2024, 3, 5, 14);
    EXPECT_EQ(BVConvDay2::formatEEEEJJMMAAAA(date), "mardi 5 mars 2024");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(BVConvDay2::formatEEEEJJMMAAAA(date), "Tuesday 5 March 2024");
    EXPECT_EQ(BVConvDay2::formatFrench(date), "05/03/2024");
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(BVConvDay2::formatAAAAMMJJHHMMSSFFF(date), "20240305140000000");
}

TEST_F(Layouts, FollowTheDefaultZoneAfterTheirFirstUse)
{
    // 23:30 UTC on 5 March is 00:30 on 6 March in Paris (+1) and 12:30 in Auckland (+13). The
    // writer must pick up the zone change after its formatter already exists.
    const QDateTime instant(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(BVConvDay2::formatTimestampSQL(instant), "2024-03-06 00:30:00");
    useZone("Pacific/Auckland");
    EXPECT_EQ(BVConvDay2::formatTimestampSQL(instant), "2024-03-06 12:30:00");
}

TEST_F(Layouts, ATimeTheClocksSkipIsReadPastTheSkip)
{
    // 02:30 on 31 March does not exist in Paris, and the parser moves it forward to 03:30.
    EXPECT_EQ(wallClock(BVConvDay::dateWithFormatTimestampSQL("2024-03-31 02:30:00")), "2024-03-31 03:30:00");
}

TEST_F(Layouts, YearsBeforeTheGregorianReformStayGregorian)
{
    // The year 1500 is written in the proleptic Gregorian calendar.
    EXPECT_EQ(BVConvDay2::formatSQL(at(1500, 3, 1)), "1500-03-01");
}

// keepsTime is false for layouts without a time: the date read back is then expected at midnight
// of the same day.
struct RoundTrip
{
    const char* name;
    Writer writer;
    Parser parser;
    bool keepsTime;
};

const RoundTrip kRoundTrips[] = {
    {"SQL", BVConvDay2::formatSQL, BVConvDay::dateWithFormatSQL, false},
    {"French", BVConvDay2::formatFrench, BVConvDay::dateWithFormatFrench, false},
    {"FrenchSmall", BVConvDay2::formatFrenchSmall, BVConvDay::dateWithFormatFrenchShort, false},
    {"FrenchTimestamp", BVConvDay2::formatFrenchTimestamp, BVConvDay::dateWithFormatFrenchTimestamp, true},
    {"TimestampSQL", BVConvDay2::formatTimestampSQL, BVConvDay::dateWithFormatTimestampSQL, true},
    {"JJMMAAAA", BVConvDay2::formatJJMMAAAA, BVConvDay::dateWithFormatJJMMAAAA, false},
    {"JJMMAAAA2", BVConvDay2::formatJJMMAAAA2, BVConvDay::dateWithFormatJJMMAAAA2, false},
    {"JJMMAA", BVConvDay2::formatJJMMAA, BVConvDay::dateWithFormatJJMMAA, false},
    {"AAAAMMJJ", BVConvDay2::formatAAAAMMJJ, BVConvDay::dateWithFormatAAAAMMJJ, false},
};

class ReadBack : public CaseInEachZone<RoundTrip>
{
};

TEST_P(ReadBack, GivesTheDateWritten)
{
    const auto& trip = row();
    // The dates include times just after the March skip, just before the October fall-back and on
    // the morning of 29 September. They also span the century change, and 29 February 2068, whose
    // short year 68 reads back as 2068.
    const QDateTime dates[] = {at(2024, 3, 5, 14, 7, 9), at(2024, 3, 31, 3, 30),       at(2024, 10, 27, 1, 59, 59),
                               at(2024, 9, 29, 4),       at(1999, 12, 31, 23, 59, 59), at(2000, 1, 1),
                               at(2068, 2, 29, 12)};
    for (const QDateTime& date : dates) {
        const QDateTime read = trip.parser(trip.writer(date));
        // left(10) keeps the "yyyy-MM-dd" part of the wall-clock text.
        const QString expected = trip.keepsTime ? wallClock(date) : wallClock(date).left(10) + " 00:00:00";
        EXPECT_EQ(wallClock(read), expected) << trip.writer(date).toStdString();
        // A date read back must carry the default zone itself, not just the same wall clock.
        EXPECT_EQ(read.timeZone(), _zone);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, ReadBack,
                         ::testing::Combine(::testing::ValuesIn(kZones), ::testing::ValuesIn(kRoundTrips)),
                         ZoneRowName());

// One parser row. expected is the wall-clock text of the result, where "nil" marks a rejected
// input.
struct ReadingCase
{
    const char* name;
    Parser parser;
    QString text;
    const char* expected;
};

// Texts with extra characters, a layout other than the parser's own, an impossible day or month,
// fullwidth digits or hour 24 are rejected. Unpadded digits pass the separated layouts but not the
// fixed-width JJMMAAAA. Two-digit years 69 and above read as 19xx, and 68 and below as 20xx.
const ReadingCase kReadings[] = {
    {"SQLNull", BVConvDay::dateWithFormatSQL, QStringLiteral("NULL"), "nil"},
    {"SQLEmpty", BVConvDay::dateWithFormatSQL, QStringLiteral(""), "nil"},
    {"SQLNil", BVConvDay::dateWithFormatSQL, QString(), "nil"},
    {"FrenchNil", BVConvDay::dateWithFormatFrench, QString(), "nil"},
    {"FrenchOfSQL", BVConvDay::dateWithFormatFrench, QStringLiteral("2024-03-05"), "nil"},
    {"FrenchTrailingText", BVConvDay::dateWithFormatFrench, QStringLiteral("05/03/2024x"), "nil"},
    {"FrenchTrailingSpace", BVConvDay::dateWithFormatFrench, QStringLiteral("05/03/2024 "), "nil"},
    {"FrenchLeadingSpace", BVConvDay::dateWithFormatFrench, QStringLiteral(" 05/03/2024"), "nil"},
    {"FrenchNoSuchDay", BVConvDay::dateWithFormatFrench, QStringLiteral("31/04/2024"), "nil"},
    {"FrenchNoSuchMonth", BVConvDay::dateWithFormatFrench, QStringLiteral("05/13/2024"), "nil"},
    {"FrenchShortYear", BVConvDay::dateWithFormatFrench, QStringLiteral("05/03/24"), "nil"},
    {"FrenchUnpadded", BVConvDay::dateWithFormatFrench, QStringLiteral("5/3/2024"), "2024-03-05 00:00:00"},
    {"FrenchFullwidthDigits", BVConvDay::dateWithFormatFrench, QStringLiteral("\uff10\uff15/03/2024"), "nil"},
    {"FrenchShortOfFullYear", BVConvDay::dateWithFormatFrenchShort, QStringLiteral("05/03/2024"), "nil"},
    {"FrenchShort69", BVConvDay::dateWithFormatFrenchShort, QStringLiteral("05/03/69"), "1969-03-05 00:00:00"},
    {"FrenchShort68", BVConvDay::dateWithFormatFrenchShort, QStringLiteral("05/03/68"), "2068-03-05 00:00:00"},
    {"TimestampHour24", BVConvDay::dateWithFormatFrenchTimestamp, QStringLiteral("05/03/2024 24:00:00"), "nil"},
    {"TimestampWithoutSeconds", BVConvDay::dateWithFormatFrenchTimestamp, QStringLiteral("05/03/2024 14:07"), "nil"},
    {"TimestampSQLOfDate", BVConvDay::dateWithFormatTimestampSQL, QStringLiteral("2024-03-05"), "nil"},
    {"TimestampSQLUnpadded", BVConvDay::dateWithFormatTimestampSQL, QStringLiteral("2024-3-5 4:7:9"),
     "2024-03-05 04:07:09"},
    {"JJMMAAAAEmpty", BVConvDay::dateWithFormatJJMMAAAA, QStringLiteral(""), "nil"},
    {"JJMMAAAANil", BVConvDay::dateWithFormatJJMMAAAA, QString(), "nil"},
    {"JJMMAAAAOneDigitShort", BVConvDay::dateWithFormatJJMMAAAA, QStringLiteral("5032024"), "nil"},
    {"JJMMAAAA2Empty", BVConvDay::dateWithFormatJJMMAAAA2, QStringLiteral(""), "nil"},
    {"JJMMAAAA2WithoutSpaces", BVConvDay::dateWithFormatJJMMAAAA2, QStringLiteral("05032024"), "nil"},
    {"JJMMAATrailingDigit", BVConvDay::dateWithFormatJJMMAA, QStringLiteral("0503245"), "nil"},
    {"AAAAMMJJWithoutDay", BVConvDay::dateWithFormatAAAAMMJJ, QStringLiteral("202403"), "nil"},
    {"AAAAMMJJ29February", BVConvDay::dateWithFormatAAAAMMJJ, QStringLiteral("20230229"), "nil"},
};

class Reading : public ZonedTest, public ::testing::WithParamInterface<ReadingCase>
{
};

TEST_P(Reading, AcceptsOnlyItsLayout)
{
    useZone("Pacific/Auckland");
    EXPECT_EQ(wallClock(GetParam().parser(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Reading, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
