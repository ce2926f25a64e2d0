#include "strings/NumericTests.h"

#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct TestCase
{
    const char* name;
    bool (*test)(const QString&);
    std::u16string_view text;
    bool expected;
};

const TestCase kTests[] = {
    {"UpperLetters", StringUtil::isStrictUpperChar, u"ABZ", true},
    {"UpperWithLower", StringUtil::isStrictUpperChar, u"ABc", false},
    {"UpperAccented", StringUtil::isStrictUpperChar, u"É", false},
    {"UpperEmpty", StringUtil::isStrictUpperChar, u"", true},
    {"StrictDigits", StringUtil::isStrictNumeric, u"0123456789", true},
    {"StrictArabicIndic", StringUtil::isStrictNumeric, u"\u0661\u0662", false},
    {"StrictSpace", StringUtil::isStrictNumeric, u"12 3", false},
    {"StrictEmpty", StringUtil::isStrictNumeric, u"", true},
    {"NumericArabicIndic", StringUtil::isNumeric, u"\u0661\u0662", true},
    {"NumericFullwidth", StringUtil::isNumeric, u"\uFF11", true},
    {"NumericSuperscript", StringUtil::isNumeric, u"²", false},
    {"NumericEmpty", StringUtil::isNumeric, u"", true},
    {"DecimalPointAndComma", StringUtil::isDecimalNumeric, u"1.234,5", true},
    {"DecimalSign", StringUtil::isDecimalNumeric, u"-1", false},
    {"DecimalEmpty", StringUtil::isDecimalNumeric, u"", true},
};

class NumericTests : public IsolatedTest, public ::testing::WithParamInterface<TestCase>
{
};

TEST_P(NumericTests, AnswerAsStated)
{
    const TestCase& row = GetParam();
    EXPECT_EQ(row.test(QString::fromUtf16(row.text.data(), row.text.size())), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Text, NumericTests, ::testing::ValuesIn(kTests),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase
{
    const char* name;
    std::u16string_view text;
    quint64 location;
    quint64 length;
    bool numeric;
    bool strictNumeric;
};

const RangeCase kRanges[] = {
    {"DigitsInside", u"ab12cd", 2, 2, true, true},
    {"LetterInside", u"ab12cd", 1, 2, false, false},
    {"CutAtTheEnd", u"ab12", 2, 50, true, true},
    {"EmptyStretch", u"abc", 1, 0, true, true},
    {"StartBeyondTheEnd", u"abc", 7, 2, true, true},
    {"LengthThatWouldOverflow", u"a12", 1, ~quint64(0), true, true},
    {"ArabicIndicDigits", u"x\u0661\u0662", 1, 2, true, false},
};

class NumericRanges : public IsolatedTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(NumericRanges, LookOnlyAtTheStretch)
{
    const RangeCase& row = GetParam();
    const QString text = QString::fromUtf16(row.text.data(), row.text.size());
    EXPECT_EQ(StringUtil::isNumericInRange(text, row.location, row.length), row.numeric);
    EXPECT_EQ(StringUtil::isStrictNumericInRange(text, row.location, row.length), row.strictNumeric);
}

INSTANTIATE_TEST_SUITE_P(Text, NumericRanges, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

struct SameNumericCase
{
    const char* name;
    QString text;
    QString other;
    bool same;
};

const SameNumericCase kSameNumerics[] = {
    {"SpacesIgnored", "01 23", "0123", true},    {"PunctuationIgnored", "01.23.45", "01-23-45", true},
    {"LeadingZeroCounts", "0123", "123", false}, {"NoDigitsOnEitherSide", "abc", "", true},
    {"OrderCounts", "12", "21", false},          {"NilIsNeverTheSame", QString(), "", false},
};

class SameNumeric : public IsolatedTest, public ::testing::WithParamInterface<SameNumericCase>
{
};

TEST_P(SameNumeric, ComparesTheAsciiDigits)
{
    EXPECT_EQ(StringUtil::isSameNumeric(GetParam().text, GetParam().other), GetParam().same);
    EXPECT_EQ(StringUtil::isSameNumeric(GetParam().other, GetParam().text), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Texts, SameNumeric, ::testing::ValuesIn(kSameNumerics),
                         [](const auto& info) { return std::string(info.param.name); });

struct AllowedCase
{
    const char* name;
    const char* text;
    QVariantList allowed;
    qint64 expected;
    qint64 expectedWithDefault9;
};

const AllowedCase kAllowed[] = {
    {"AllowedValue", "5", {1, 2, 5}, 5, 5},
    {"OtherValue", "3", {1, 2, 5}, 1, 9},
    {"Negative", "-1", {1, 2, 5}, 1, 9},
    {"Empty", "", {1, 2, 5}, 1, 9},
    {"LeadingZeros", "005", {1, 2, 5}, 5, 5},
    {"NotAllDigits", "5a", {1, 2, 5}, 1, 9},
    {"EmptyArray", "3", {}, 0, 9},
    {"TextValues", "12", {QStringLiteral("4"), QStringLiteral("12")}, 12, 12},
    {"RealValuesTruncate", "2", {7.9, 2.5}, 2, 2},
    {"FirstValueAsDefault", "8", {QStringLiteral("40")}, 40, 9},
};

class AllowedValues : public IsolatedTest, public ::testing::WithParamInterface<AllowedCase>
{
};

TEST_P(AllowedValues, GiveTheNamedValueOrTheDefault)
{
    const AllowedCase& row = GetParam();
    EXPECT_EQ(StringUtil::intValueFromAllowedValues(row.text, row.allowed), row.expected);
    EXPECT_EQ(StringUtil::intValueFromAllowedValues(row.text, row.allowed, 9), row.expectedWithDefault9);
}

INSTANTIATE_TEST_SUITE_P(Text, AllowedValues, ::testing::ValuesIn(kAllowed),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
