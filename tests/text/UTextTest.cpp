#include "text/UText.h"

#include "dates/CalendarContext.h"
#include "platform/UserDefaults.h"
#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

namespace {

TEST(UText, KeysAreLookedUpInTheFrenchTable)
{
    EXPECT_EQ(UText::localizedString("kTitreErreur"), "Erreur");
    EXPECT_EQ(UText::localizedString("kBoutonOK"), "OK");
    EXPECT_EQ(UText::localizedString("kBoutonAnnuler"), "Annuler");
}

TEST(UText, MissingKeyYieldsTheKeyItself)
{
    EXPECT_EQ(UText::localizedString("kCleAbsente"), "kCleAbsente");
    EXPECT_EQ(UText::locString("kCleAbsente", QString("ignored")), "kCleAbsente");
}

TEST(UText, ErrorMessageCarriesTheNumber)
{
    const QString message = UText::locString("kMsgErreur", qint64(16436));
    EXPECT_TRUE(message.contains("n° 16436")) << message.toStdString();
    EXPECT_FALSE(message.contains('%'));
}

TEST(UText, SeparatorsComeFromTheCurrentLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UText::decimalSeparator(), ".");
    EXPECT_EQ(UText::thousandSeparator(), ",");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(UText::decimalSeparator(), ",");
    EXPECT_TRUE(UText::thousandSeparator().at(0).isSpace()) << UText::thousandSeparator().toStdString();
}

TEST(UText, LookupAfterFormatting)
{
    EXPECT_EQ(UText::locStringWithBeforeNb("kMoisAbrege%ld", 3), "mars");
    EXPECT_EQ(UText::locStringWithBeforeText("kMoisAbrege%@", "12"), "déc.");
    EXPECT_EQ(UText::locStringBefore("kMois%@%ld", QString("Abrege"), qint64(8)), "août");
    EXPECT_EQ(UText::locStringWithBeforeNb("kCleAbsente%ld", 4), "kCleAbsente4");
    // The text found is not formatted again.
    EXPECT_EQ(UText::locStringWithBeforeText("%@", "kMsgErreur"), UText::localizedString("kMsgErreur"));
}

TEST(UText, FormattingAfterLookup)
{
    EXPECT_EQ(UText::locString("%@ %@ %@ %@ %@ %@ %@ %@ %@", QString("1"), QString("2"), QString("3"), QString("4"),
                               QString("5"), QString("6"), QString("7"), QString("8"), QString("9")),
              "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(UText::locString("%ld/%ld %@", qint64(-3), qint64(4), QString("x")), "-3/4 x");
    EXPECT_EQ(UText::locString("kListDays3", QString("ignored")), "Sun,Mon,Tue,Wed,Thu,Fri,Sat");
}

class Lookup : public IsolatedTest
{
};

TEST_F(Lookup, DateIsWrittenTheFrenchWayInTheDefaultZone)
{
    dates::setDefaultTimeZone(QTimeZone("Pacific/Auckland"));
    const QDateTime instant(QDate(2024, 3, 5), QTime(18, 0), Qt::UTC);
    EXPECT_EQ(UText::locString("Facture du %@", instant), "Facture du 06/03/2024");
}

struct LocaleCase
{
    const char* name;
    QLocale locale;
    const char16_t* decimal;
    const char16_t* grouping;
    const char16_t* january;
    const char16_t* december;
};

const LocaleCase kLocales[] = {
    {"French", QLocale(QLocale::French, QLocale::France), u",", u"\u202f", u"janvier", u"décembre"},
    {"English", QLocale(QLocale::English, QLocale::UnitedStates), u".", u",", u"January", u"December"},
    {"German", QLocale(QLocale::German, QLocale::Germany), u",", u".", u"Januar", u"Dezember"},
};

class LocaleValues : public IsolatedTest, public ::testing::WithParamInterface<LocaleCase>
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        QLocale::setDefault(GetParam().locale);
    }

    QString grouped(const char16_t* digits) const
    {
        return QString::fromUtf16(digits).replace(' ', QString::fromUtf16(GetParam().grouping));
    }
};

TEST_P(LocaleValues, SeparatorsAndMonthNames)
{
    EXPECT_EQ(UText::decimalSeparator(), QString::fromUtf16(GetParam().decimal));
    EXPECT_EQ(UText::thousandSeparator(), QString::fromUtf16(GetParam().grouping));
    const QStringList months = UText::frenchMonthArray();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), QString::fromUtf16(GetParam().january));
    EXPECT_EQ(months.last(), QString::fromUtf16(GetParam().december));
}

TEST_P(LocaleValues, ThousandsAreGroupedByThree)
{
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(1234567), grouped(u"1 234 567"));
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(-1500), grouped(u"-1 500"));
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(999), "999");
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(-100000), grouped(u"-100 000"));
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(0), "0");
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(std::numeric_limits<qint64>::min()),
              grouped(u"-9 223 372 036 854 775 808"));
}

TEST_P(LocaleValues, SeparatorsAreStoredForTheNumberFormatters)
{
    UText::updateNSUserDefaultsFor10_4Formatter();
    {
        const auto defaults = platform::userDefaults();
        EXPECT_EQ(defaults->value("NSDecimalSeparator").toString(), QString::fromUtf16(GetParam().decimal));
        EXPECT_EQ(defaults->value("NSThousandsSeparator").toString(), QString::fromUtf16(GetParam().grouping));
        EXPECT_TRUE(defaults->fileName().startsWith(home())) << defaults->fileName().toStdString();
    }
    const QString file = platform::userDefaults()->fileName();
    QFile settingsFile(file);
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(settingsFile.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC),
                                         QFileDevice::FileModificationTime));
    settingsFile.close();
    UText::updateNSUserDefaultsFor10_4Formatter();
    EXPECT_EQ(QFileInfo(file).lastModified().date(), QDate(2001, 1, 1)) << "the second run wrote";
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleValues, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroupingCase
{
    const char* name;
    QLocale locale;
    qint64 number;
    const char16_t* expected;
};

// As the locale's number formatter writes them: its digits, its grouping separator, its minus sign.
const GroupingCase kGroupings[] = {
    {"FrenchNegative", QLocale(QLocale::French, QLocale::France), -1500, u"-1\u202f500"},
    {"SwedishNegative", QLocale(QLocale::Swedish, QLocale::Sweden), -1500, u"\u22121\u00a0500"},
    {"SwissGerman", QLocale(QLocale::German, QLocale::Switzerland), 1234567, u"1\u2019234\u2019567"},
    {"ArabicEgypt", QLocale(QLocale::Arabic, QLocale::Egypt), 1500, u"\u0661\u066c\u0665\u0660\u0660"},
    {"ArabicEgyptNegative", QLocale(QLocale::Arabic, QLocale::Egypt), -1500, u"\u061c-\u0661\u066c\u0665\u0660\u0660"},
    {"ArabicEgyptZero", QLocale(QLocale::Arabic, QLocale::Egypt), 0, u"\u0660"},
    {"PersianNegative", QLocale(QLocale::Persian, QLocale::Iran), -1500, u"\u200e\u2212\u06f1\u066c\u06f5\u06f0\u06f0"},
};

class Grouping : public IsolatedTest, public ::testing::WithParamInterface<GroupingCase>
{
};

TEST_P(Grouping, FollowsTheLocalesNumberFormatter)
{
    QLocale::setDefault(GetParam().locale);
    EXPECT_EQ(UText::stringWithIntWithThousandSeparator(GetParam().number), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Locales, Grouping, ::testing::ValuesIn(kGroupings),
                         [](const auto& info) { return std::string(info.param.name); });

class Defaults : public IsolatedTest
{
};

TEST_F(Defaults, AWrongSeparatorIsReplacedAndARightOneKept)
{
    {
        const auto defaults = platform::userDefaults();
        defaults->setValue("NSDecimalSeparator", ".");
        defaults->setValue("NSThousandsSeparator", UText::thousandSeparator());
        defaults->setValue("Other", 7);
    }
    UText::updateNSUserDefaultsFor10_4Formatter();
    const auto defaults = platform::userDefaults();
    EXPECT_EQ(defaults->value("NSDecimalSeparator").toString(), ",");
    EXPECT_EQ(defaults->value("NSThousandsSeparator").toString(), UText::thousandSeparator());
    EXPECT_EQ(defaults->value("Other").toInt(), 7);
}

TEST(UText, ClockCountsFrom2001)
{
    const double expected =
        QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0;
    EXPECT_NEAR(UText::localizationSettings(), expected, 5.0);
}

struct PaddingCase
{
    const char* name;
    qint64 number;
    quint64 size;
    const char* expected;
    bool reported;
};

const PaddingCase kPaddings[] = {
    {"Padded", 7, 3, "007", false},
    {"Exact", 123, 3, "123", false},
    {"TooLong", 1234, 3, "1234", true},
    {"ZeroInNoRoom", 0, 0, "0", true},
    {"NegativePaddedAfterItsSign", -5, 3, "-05", false},
    {"NegativeExact", -1234, 5, "-1234", false},
    {"NegativeTooLong", -1234, 4, "-1234", true},
    {"Smallest", std::numeric_limits<qint64>::min(), 21, "-09223372036854775808", false},
    {"Wide", 42, 30, "000000000000000000000000000042", false},
    {"WiderThanAnyField", 7, quint64(1) << 40, "7", true},
    {"Size2To63", 7, quint64(1) << 63, "7", true},
    {"NegativeSize2To63", -7, quint64(1) << 63, "-7", true},
    {"LargestSize", -7, std::numeric_limits<quint64>::max(), "-7", true},
};

class Padding : public IsolatedTest, public ::testing::WithParamInterface<PaddingCase>
{
};

TEST_P(Padding, FillsWithZerosOrReports262)
{
    EXPECT_EQ(UText::stringWithInt(GetParam().number, GetParam().size), GetParam().expected);
    EXPECT_EQ(console.contains("Error 262"), GetParam().reported);
    EXPECT_EQ(dialogs->requests.size(), GetParam().reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Padding, ::testing::ValuesIn(kPaddings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UText, Integers)
{
    EXPECT_EQ(UText::stringWithInt(0), "0");
    EXPECT_EQ(UText::stringWithInt(-1500), "-1500");
    EXPECT_EQ(UText::stringWithInt(std::numeric_limits<qint64>::max()), "9223372036854775807");
}

TEST(UText, ListsInFrench)
{
    EXPECT_EQ(UText::stringWithArray({}), "");
    EXPECT_EQ(UText::stringWithArray({"A"}), "A");
    EXPECT_EQ(UText::stringWithArray({"A", "B"}), "A et B");
    EXPECT_EQ(UText::stringWithArray({"A", "B", "C"}), "A, B et C");
    EXPECT_EQ(UText::stringWithArray({"A", "", "C", "D"}), "A, , C et D");
}

struct TextCase
{
    const char* name;
    const char16_t* text;
    const char* expected;
};

const TextCase kUrlTexts[] = {
    {"Empty", u"", ""},
    {"AmpersandAndPlus", u"a&b+c", "a%26b%2Bc"},
    {"LegalCharacters", u"https://x.fr/a-b_c.d~e?f=1;g=(2)*3,h!$'@", "https://x.fr/a-b_c.d~e?f=1;g=(2)*3,h!$'@"},
    {"FragmentAndBrackets", u"#[i]", "%23%5Bi%5D"},
    {"HashInAMailtoSubject", u"mailto:a@b.fr?subject=Facture #12 [mars]&body=x",
     "mailto:a@b.fr?subject=Facture%20%2312%20%5Bmars%5D%26body=x"},
    {"SpacesAndAccents", u"café au lait", "caf%C3%A9%20au%20lait"},
    {"Percent", u"100%", "100%25"},
    {"Unsafe", u"<a href=\"x\">{|}^`\\", "%3Ca%20href=%22x%22%3E%7B%7C%7D%5E%60%5C"},
    {"Newline", u"a\nb", "a%0Ab"},
    {"OutsideTheBasicPlane", u"\U0001F600", "%F0%9F%98%80"},
};

class UrlEscaping : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(UrlEscaping, LeavesOnlyWhatAUrlAllows)
{
    EXPECT_EQ(UText::urlStringWithPercent(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlEscaping, ::testing::ValuesIn(kUrlTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UText, NumbersAreAsciiDigitsOnly)
{
    for (const char16_t* text : {u"0", u"0012", u"9876543210123456789012345"})
        EXPECT_TRUE(UText::isNumber(QString::fromUtf16(text)));
    for (const char16_t* text : {u"", u"12a", u" 12", u"12 ", u"1.5", u"-1", u"+1", u"\u0661\u0662", u"\uff11"})
        EXPECT_FALSE(UText::isNumber(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    EXPECT_FALSE(UText::isNumber(QString()));
}

} // namespace
