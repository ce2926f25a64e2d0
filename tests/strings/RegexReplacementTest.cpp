#include "strings/RegexReplacement.h"

#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ReplacementCase
{
    const char* name;
    std::function<QString(const QString&, QString*)> operation;
    QString text;
    QString expected; // null: the operation fails
};

const ReplacementCase kReplacements[] = {
    {"XmlRecordCaseInsensitiveTag",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "Nom", "X", false, e); },
     "<nom id='1'>Old</nom>", "<nom id='1'>X</nom>"},
    {"XmlRecordBareTag",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a", "new", false, e); },
     "x<a>old</a>y\n<a>2</a>", "x<a>new</a>y\n<a>new</a>"},
    {"XmlRecordsOnOneLineAreOneMatch",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a", "Z", false, e); },
     "<a>1</a><a>2</a>", "<a>Z</a>"},
    {"XmlRecordOtherTagUntouched",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a", "Z", false, e); }, "<ab>1</ab>",
     "<ab>1</ab>"},
    {"XmlRecordValueTemplate",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a", "[$1]", false, e); }, "<a>1</a>",
     "<a>[<a>]</a>"},
    {"XmlRecordQuotedValueIsLiteral",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a", "$1 \\ (x)", true, e); },
     "<a>1</a>", "<a>$1 \\ (x)</a>"},
    {"DeleteXmlRecordWithItsLineEnd",
     [](const QString& t, QString* e) { return StringUtil::deleteXMLRecord(t, "a", false, e); }, "<a>1</a>\n<b>2</b>",
     "<b>2</b>"},
    {"DeleteXmlRecordNeedsTheLineEnd",
     [](const QString& t, QString* e) { return StringUtil::deleteXMLRecord(t, "b", false, e); }, "<a>1</a>\n<b>2</b>",
     "<a>1</a>\n<b>2</b>"},
    {"BetweenLongestStretchPerLine",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "[", "]", "-", true, e); },
     "a[1]b[2]c\n[3]", "a[-]c\n[-]"},
    {"BetweenUnquotedDelimitersArePatterns",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "<", ">", "$0", false, e); }, "x<y>z",
     "x<<y>>z"},
    {"BetweenReplacementDollarIsInterpreted",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "(", ")", "$5\\$", true, e); }, "f(x)",
     "f($)"},
    {"BetweenLoneDollarIsLiteral",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "<", ">", "5 $", false, e); }, "<a>",
     "<5 $>"},
    {"BetweenNoMatch",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "{", "}", "-", true, e); }, "rien",
     "rien"},
    {"BetweenInvalidPattern",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, "(", "x", "-", false, e); }, "f(x)",
     QString()},
    {"BetweenQuotedSingleCharacters",
     [](const QString& t, QString* e) { return StringUtil::replaceBetween(t, ".", "(", "-", true, e); }, "ab.c(d",
     "ab.-(d"},
    {"XmlRecordInvalidTag",
     [](const QString& t, QString* e) { return StringUtil::replaceXMLRecord(t, "a[", "-", false, e); }, "<a[>1</a[>",
     QString()},
    {"DeleteXmlRecordQuotedTagIsLiteral",
     [](const QString& t, QString* e) { return StringUtil::deleteXMLRecord(t, "a[", true, e); }, "<a[>1</a[>\nz", "z"},
};

class Replacements : public IsolatedTest, public ::testing::WithParamInterface<ReplacementCase>
{
};

TEST_P(Replacements, GiveTheStatedText)
{
    const ReplacementCase& row = GetParam();
    QString error = "not cleared";
    const QString result = row.operation(row.text, &error);
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(result.isNull(), row.expected.isNull());
    EXPECT_EQ(error.isNull(), !row.expected.isNull()) << error.toStdString();
    // Without an error reference the outcome is the same.
    EXPECT_EQ(row.operation(row.text, nullptr), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Text, Replacements, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

class Replacement : public IsolatedTest
{
};

TEST_F(Replacement, InvalidPatternSaysWhy)
{
    QString error;
    EXPECT_TRUE(StringUtil::replaceBetween("f(x)", "(", "x", "-", false, &error).isNull());
    EXPECT_TRUE(error.startsWith("U_REGEX_")) << error.toStdString();
}

TEST_F(Replacement, NilTextGivesNil)
{
    QString error = "x";
    EXPECT_TRUE(StringUtil::replaceXMLRecord(QString(), "a", "b", true, &error).isNull());
    EXPECT_TRUE(error.isNull());
}

TEST_F(Replacement, TenMegabyteLineIsReplacedWhole)
{
    const QString line = "<a>" + QString(10'000'000, u'x') + "</a>";
    QString error;
    EXPECT_EQ(StringUtil::replaceXMLRecord(line, "a", "v", true, &error), "<a>v</a>");
    EXPECT_TRUE(error.isNull()) << error.toStdString();
    EXPECT_EQ(StringUtil::replaceBetween(QString(5'000'000, u'y') + line, "<a>", "</a>", "w", true, &error),
              QString(5'000'000, u'y') + "<a>w</a>");
}

TEST_F(Replacement, BacktrackingWithoutEndGivesUpWithAnError)
{
    // Every "a" starts a match that runs to the end of the line and fails: the engine's limits turn
    // what would be hours into an error.
    QString error;
    const QString result = StringUtil::replaceBetween(QString(2'000'000, u'a'), "a", "b", "-", true, &error);
    EXPECT_TRUE(result.isNull());
    EXPECT_FALSE(error.isNull());
}

} // namespace
