/*
 * Checks which UTF-16 units the platform character sets hold, and the ways a CharSet is built:
 * from listed units, a range, an inversion or a pattern. Membership is asked of single units, so a
 * set covers the basic plane only. membersOf counts a set by asking each of the 65536 units, which
 * gives an exact size to compare.
 */
#include "strings/CharSet.h"

#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

struct MembershipCase
{
    const char* name;
    char16_t unit;
    bool whitespace;
    // Whitespace plus the line breaks: LF, VT, FF, CR, NEL, LS and PS are here but not in the
    // plain whitespace set.
    bool whitespaceOrNewline;
    // Decimal digits of any script, Arabic-Indic and fullwidth included; superscript two is not
    // one.
    bool digit;
    // The zero-width space is the one row in this set that neither whitespace set holds.
    bool specialWhitespace;
};

const MembershipCase kMemberships[] = {
    {"Space", u' ', true, true, false, false},
    {"Tab", u'\t', true, true, false, false},
    {"LineFeed", u'\n', false, true, false, false},
    {"LineTabulation", u'\v', false, true, false, false},
    {"FormFeed", u'\f', false, true, false, false},
    {"CarriageReturn", u'\r', false, true, false, false},
    {"NextLine", u'\u0085', false, true, false, false},
    {"LineSeparator", u'\u2028', false, true, false, false},
    {"ParagraphSeparator", u'\u2029', false, true, false, false},
    {"NoBreakSpace", u'\u00a0', true, true, false, true},
    {"OghamSpaceMark", u'\u1680', true, true, false, false},
    {"EnQuad", u'\u2000', true, true, false, true},
    {"HairSpace", u'\u200a', true, true, false, true},
    {"ZeroWidthSpace", u'\u200b', false, false, false, true},
    {"ZeroWidthNonJoiner", u'\u200c', false, false, false, false},
    {"NarrowNoBreakSpace", u'\u202f', true, true, false, true},
    {"MediumMathematicalSpace", u'\u205f', true, true, false, true},
    {"IdeographicSpace", u'\u3000', true, true, false, true},
    {"Nul", u'\0', false, false, false, false},
    {"Letter", u'a', false, false, false, false},
    {"Digit0", u'0', false, false, true, false},
    {"Digit9", u'9', false, false, true, false},
    {"ArabicIndicDigit3", u'\u0663', false, false, true, false},
    {"FullwidthDigit1", u'\uff11', false, false, true, false},
    {"SuperscriptTwoIsNoDecimalDigit", u'\u00b2', false, false, false, false},
    {"HighSurrogateOfMathematicalDigits", 0xd835, false, false, false, false},
    {"Noncharacter", 0xffff, false, false, false, false},
};

class PlatformSets : public IsolatedTest, public ::testing::WithParamInterface<MembershipCase>
{
};

TEST_P(PlatformSets, HoldTheirCategories)
{
    const MembershipCase& row = GetParam();
    EXPECT_EQ(CharSet::whitespaces().contains(row.unit), row.whitespace);
    EXPECT_EQ(CharSet::whitespacesAndNewlines().contains(row.unit), row.whitespaceOrNewline);
    EXPECT_EQ(CharSet::decimalDigits().contains(row.unit), row.digit);
    EXPECT_EQ(CharSet::bvSpecialWhitespaceCharacterSet().contains(row.unit), row.specialWhitespace);
}

// Names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(Units, PlatformSets, ::testing::ValuesIn(kMemberships),
                         [](const auto& info) { return std::string(info.param.name); });

int membersOf(const CharSet& set)
{
    int members = 0;
    // The counter is unsigned rather than char16_t so the loop can pass 0xffff and stop; a
    // char16_t counter would wrap to 0 and never end.
    for (unsigned unit = 0; unit <= 0xffff; ++unit)
        members += set.contains(char16_t(unit)) ? 1 : 0;
    return members;
}

class CharSetBuilding : public IsolatedTest
{
};

TEST_F(CharSetBuilding, SpecialWhitespaceHoldsSixteenCharacters)
{
    EXPECT_EQ(membersOf(CharSet::bvSpecialWhitespaceCharacterSet()), 16);
}

TEST_F(CharSetBuilding, FromCharactersRangesAndInversion)
{
    const CharSet quotes = CharSet::fromCharacters(u"'\"");
    EXPECT_EQ(membersOf(quotes), 2);
    EXPECT_TRUE(quotes.contains(u'"'));
    EXPECT_FALSE(quotes.contains(char16_t(0x2022))); // same low byte as '"'

    const CharSet digits = CharSet::fromRange(u'0', u'9');
    EXPECT_EQ(membersOf(digits), 10);
    EXPECT_EQ(digits, CharSet::fromPattern(u"[0-9]"));
    // A reversed range is empty, not swapped.
    EXPECT_EQ(membersOf(CharSet::fromRange(u'9', u'0')), 0);
    // 0 to 0xffff gives all 65536 units, so both bounds are inclusive.
    EXPECT_EQ(membersOf(CharSet::fromRange(0, 0xffff)), 65536);

    // The inversion is taken over the basic plane: 65536 minus the 10 digits, with 0xffff
    // included.
    const CharSet others = digits.inverted();
    EXPECT_EQ(membersOf(others), 65536 - 10);
    EXPECT_FALSE(others.contains(u'5'));
    EXPECT_TRUE(others.contains(char16_t(0xffff)));
}

TEST_F(CharSetBuilding, PatternKeepsTheBasicPlane)
{
    bool ok = false;
    // The supplementary code point and the {ab} string cannot be single units. Only a and U+FFFF
    // remain, while ok stays true.
    const CharSet set = CharSet::fromPattern(u"[a\\U0001D7CE\\uFFFF{ab}]", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(membersOf(set), 2);
    EXPECT_TRUE(set.contains(u'a'));
    EXPECT_TRUE(set.contains(char16_t(0xffff)));
}

TEST_F(CharSetBuilding, InvalidPatternGivesTheEmptySet)
{
    // Starts true so the test shows that fromPattern clears it on failure.
    bool ok = true;
    EXPECT_EQ(CharSet::fromPattern(u"[a-", &ok), CharSet());
    EXPECT_FALSE(ok);
}

} // namespace
