#include "strings/TrimAndTruncate.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

// none in an expected column: the text itself comes back.
struct TrimCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view endTrimmed;
    std::u16string_view spacesTrimmed;
    std::u16string_view newlinesTrimmed;
};

const TrimCase kTrims[] = {
    {"Empty", u""sv, {}, {}, {}},
    {"OneSpace", u" "sv, u""sv, u""sv, u""sv},
    {"OneTab", u"\t"sv, u""sv, {}, {}},
    {"TwoTabs", u"\t\t"sv, u""sv, u""sv, u""sv},
    {"OneLineFeed", u"\n"sv, {}, {}, {}},
    {"OneLetter", u"a"sv, {}, {}, {}},
    {"NothingToTrim", u"a b"sv, {}, {}, {}},
    {"BothEnds", u" \ta b\u00a0 "sv, u" \ta b"sv, u"a b"sv, u"a b"sv},
    {"Newlines", u"\n a \r\n"sv, {}, u"\n a \r\n"sv, u"a"sv},
    {"ZeroWidthSpaceIsNoWhiteSpace", u"\u200ba\u200b"sv, {}, {}, {}},
    {"LineSeparators", u"\u2028a\u2029"sv, {}, {}, u"a"sv},
    {"NulIsNoWhiteSpace", u"\0 "sv, u"\0"sv, u"\0"sv, u"\0"sv},
};

class Trimming : public IsolatedTest, public ::testing::WithParamInterface<TrimCase>
{
protected:
    static void expect(const QString& result, const QString& text, std::u16string_view expected)
    {
        if (expected.data())
            EXPECT_EQ(result, textOf(expected));
        else
            EXPECT_TRUE(isSameText(result, text)) << qPrintable(result);
    }
};

TEST_P(Trimming, TakesOffWhiteSpace)
{
    const TrimCase& row = GetParam();
    const QString text = textOf(row.text);
    expect(StringUtil::stringByEndTrimmingWhitespaces(text), text, row.endTrimmed);
    expect(StringUtil::trimSpaces(text), text, row.spacesTrimmed);
    expect(StringUtil::trimSpacesAndNewLines(text), text, row.newlinesTrimmed);
}

INSTANTIATE_TEST_SUITE_P(Texts, Trimming, ::testing::ValuesIn(kTrims), rowName<TrimCase>);

struct TruncationCase
{
    const char* name;
    std::u16string_view text;
    qint64 length;
    std::u16string_view toLength; // none: the text itself
    std::u16string_view exact;
    std::u16string_view first;
    std::u16string_view last;
};

const TruncationCase kTruncations[] = {
    {"Shorter", u"ab"sv, 5, {}, u"ab   "sv, u"ab"sv, u"ab"sv},
    {"Longer", u"abcdefg"sv, 5, u"abcde"sv, u"abcde"sv, u"abcde"sv, u"cdefg"sv},
    {"Exact", u"abcde"sv, 5, {}, u"abcde"sv, u"abcde"sv, u"abcde"sv},
    {"Zero", u"abc"sv, 0, u""sv, u""sv, u""sv, u""sv},
    {"Negative", u"abc"sv, -2, u""sv, u""sv, u""sv, u""sv},
    {"EmptyText", u""sv, 3, {}, u"   "sv, u""sv, u""sv},
    {"SplitsASurrogatePairByUnits", u"a\U0001F600"sv, 2, u"a\xd83d"sv, u"a\xd83d"sv, u"a\xd83d"sv, u"\U0001F600"sv},
};

class Truncation : public IsolatedTest, public ::testing::WithParamInterface<TruncationCase>
{
};

TEST_P(Truncation, CutsToTheLength)
{
    const TruncationCase& row = GetParam();
    const QString text = textOf(row.text);
    const QString truncated = StringUtil::truncateToLength(text, row.length);
    if (row.toLength.data())
        EXPECT_EQ(truncated, textOf(row.toLength));
    else
        EXPECT_TRUE(isSameText(truncated, text));
    EXPECT_EQ(StringUtil::truncateToExactLength(text, row.length), textOf(row.exact));
    EXPECT_EQ(StringUtil::truncStringToIndex(text, row.length), textOf(row.first));
    EXPECT_EQ(StringUtil::leftTruncString(text, row.length), textOf(row.last));
}

INSTANTIATE_TEST_SUITE_P(Texts, Truncation, ::testing::ValuesIn(kTruncations), rowName<TruncationCase>);

} // namespace
