#include "strings/IntegerValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct IntegerCase
{
    const char* name;
    const char16_t* text;
    qint64 value;
};

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

const IntegerCase kIntegers[] = {
    {"Empty", u"", 0},
    {"Digits", u"12000", 12000},
    {"LeadingSpacesAndNewlines", u" \t\n 42", 42},
    {"NoBreakSpace", u"\u00a07", 7},
    {"Negative", u"-17", -17},
    {"Plus", u"+5", 5},
    {"StopsAtTheFirstOtherCharacter", u"12.5", 12},
    {"TrailingText", u"120km", 120},
    {"Letters", u"abc", 0},
    {"SignAlone", u"-", 0},
    {"SpaceAfterSign", u"- 5", 0},
    {"TwoSigns", u"+-5", 0},
    {"FullwidthDigitsAreNotDigits", u"\uff11\uff12", 0},
    {"LeadingZeros", u"007", 7},
    {"Largest", u"9223372036854775807", kMax},
    {"JustAboveLargest", u"9223372036854775808", kMax},
    {"FarAboveLargest", u"99999999999999999999999", kMax},
    {"Smallest", u"-9223372036854775808", kMin},
    {"JustBelowSmallest", u"-9223372036854775809", kMin},
};

class IntegerValue : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerValue, FollowsThePlatformRule)
{
    EXPECT_EQ(StringUtil::integerValue(QString::fromUtf16(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Text, IntegerValue, ::testing::ValuesIn(kIntegers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
