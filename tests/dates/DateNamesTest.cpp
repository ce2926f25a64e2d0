/*
 * Tests French month names, the preposition before a month, short dates and RFC 1123 text, in each
 * zone of kZones. A scoped translator replaces the list of abbreviated month names to check how
 * short dates use it. A last test switches the default locale to see which parts follow it.
 */
#include "dates/DateNames.h"

#include "tests/dates/ZonedDates.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

class DateNames : public InEachZone
{
};

TEST_P(DateNames, MonthNamesAndTheirPreposition)
{
    // Each row holds a month number, its full name, the name with its preposition, the
    // abbreviation and the one- or two-letter code. Months starting with a vowel take "d'" instead
    // of "de ", and July's code is "Jt".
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
    // 23:59 on a Sunday: reading it in the wrong zone would give Monday.
    const QDateTime sunday = at(2024, 3, 3, 23, 59);
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(sunday), "Di 3");
    EXPECT_EQ(BVConvDay2::shortFrenchDate(sunday), "dim 3 mars");
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(at(2024, 7, 20)), "Sa 20");
    EXPECT_EQ(BVConvDay2::shortFrenchDate(at(2024, 7, 16)), "mar 16 juil.");
    // A null date gives a null text.
    EXPECT_TRUE(BVConvDay2::shortFrenchDate(QDateTime()).isNull());
}

TEST_P(DateNames, Rfc1123IsWrittenInGmt)
{
    // The text is in GMT whatever zone the date carries, and the milliseconds are dropped, so
    // 13:07:09.500 is written as 13:07:09. 31 December 2023 is a Sunday, and no dialog is raised.
    const QDateTime instant(QDate(2024, 3, 5), QTime(13, 7, 9, 500), Qt::UTC);
    EXPECT_EQ(BVConvDay2::rfc1123DateTime(instant.toTimeZone(_zone)), "Tue, 05 Mar 2024 13:07:09 GMT");
    const QDateTime lateSunday(QDate(2023, 12, 31), QTime(23, 0), Qt::UTC);
    EXPECT_EQ(BVConvDay2::rfc1123DateTime(lateSunday), "Sun, 31 Dec 2023 23:00:00 GMT");
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_P(DateNames, OfADateBeyondTheCalendarAreNil)
{
    const QDateTime far(QDate(10000000, 10, 30), QTime(12, 0), Qt::UTC);
    EXPECT_TRUE(BVConvDay2::shortFrenchDate(far).isNull());
    EXPECT_TRUE(BVConvDay2::veryShortFrenchDate(far).isNull());
    EXPECT_TRUE(BVConvDay2::rfc1123DateTime(far).isNull());
    // For the far date, frenchMonth is only checked to be equal to empty text.
    EXPECT_EQ(BVConvDay2::frenchMonth(far), "");
}

INSTANTIATE_TEST_SUITE_P(Zones, DateNames, ::testing::ValuesIn(kZones), ZoneRowName());

// Answers the list of abbreviated month names with a list of the test's own, ahead of the application's
// translations, for as long as it lives.
class MonthListTranslator : public QTranslator
{
public:
    explicit MonthListTranslator(const char16_t* list) : _list(QString::fromUtf16(list))
    {
        // The translator is installed on construction and removed on destruction, so the
        // replacement list lasts exactly as long as the object.
        QCoreApplication::installTranslator(this);
    }
    ~MonthListTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    // Only the key "kListeMoisAbrege" in the context "Localizable" is answered. Every other lookup
    // gets an empty string, which Qt treats as having no translation, so other translators or the
    // source text are used instead.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "Localizable") == 0 && qstrcmp(sourceText, "kListeMoisAbrege") == 0)
            return _list;
        return {};
    }

private:
    QString _list;
};

struct ShortDateCase
{
    const char* name;
    const char16_t* monthList;
    int month;
    int day;
    const char16_t* expected;
};

// The list is split on commas and month n takes the nth name. A list too short for the month
// leaves the month part empty, giving "mar 5 " with its trailing space. Any text, such as "12", is
// used as it stands.
const ShortDateCase kShortDates[] = {
    {"OneNameForJanuary", u"janv.", 1, 1, u"lun 1 janv."},
    {"TwoNamesForFebruary", u"janv.,févr.", 2, 6, u"mar 6 févr."},
    {"TwoNamesForMarch", u"janv.,févr.", 3, 5, u"mar 5 "},
    {"ThreeNamesForMarch", u"janv.,févr.,mars", 3, 5, u"mar 5 mars"},
    {"TwelveNamesForDecember", u"1,2,3,4,5,6,7,8,9,10,11,12", 12, 31, u"mar 31 12"},
};

class ShortFrenchDate : public ZonedTest, public ::testing::WithParamInterface<ShortDateCase>
{
};

TEST_P(ShortFrenchDate, LeavesOutOnlyAMonthTheListHasNoNameFor)
{
    useZone("Europe/Paris");
    // The translator is const and local to the test, so it is removed when the test body ends.
    const MonthListTranslator translator(GetParam().monthList);
    EXPECT_EQ(BVConvDay2::shortFrenchDate(at(2024, GetParam().month, GetParam().day, 12)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Lists, ShortFrenchDate, ::testing::ValuesIn(kShortDates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZonedTest, MonthNamesFollowTheCurrentLocale)
{
    useZone("Europe/Paris");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under an English locale the month name comes from the locale, while the preposition stays
    // "de" and the very short weekday stays the French "Di".
    EXPECT_EQ(BVConvDay2::frenchMonth(at(2024, 4, 1)), "April");
    EXPECT_EQ(BVConvDay2::ofFrenchMonth(at(2024, 4, 1)), "de April");
    EXPECT_EQ(BVConvDay2::veryShortFrenchDate(at(2024, 3, 3)), "Di 3");
}

} // namespace
