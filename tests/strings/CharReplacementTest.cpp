/*
 * Checks the StringUtil and BVAdditions replacement helpers. They cover single-character and
 * set-member replacement with an optional protect character, and set replacement by a string.
 * In-place replacement reports its count and can be limited to a range. Rows hold UTF-16 views
 * turned into QStrings by textOf; the Nil rows use a view without data, and their results are
 * expected to stay null.
 */
#include "strings/CharReplacement.h"
#include "strings/MutableReplacement.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ByteReplacementCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view plain;      // "," by "."
    std::u16string_view protected_; // the same, "'" protecting
};

// The protect character toggles protection, and an unmatched one protects the rest. For example,
// "',','',',": quote opens, comma kept, quote closes, comma to dot, empty pair, comma to dot,
// quote opens, comma kept. That gives "','.''.',". U+012C and U+0127 have the low bytes of comma
// and quote, yet count as neither.
const ByteReplacementCase kByteReplacements[] = {
    {"Nil", {}, {}, {}},
    {"Empty", u""sv, u""sv, u""sv},
    {"NothingToReplace", u"abc"sv, u"abc"sv, u"abc"sv},
    {"ProtectedSection", u"1,5;'1,5'"sv, u"1.5;'1.5'"sv, u"1.5;'1,5'"sv},
    {"UnmatchedProtectProtectsTheRest", u"1,5'2,5;3,5"sv, u"1.5'2.5;3.5"sv, u"1.5'2,5;3,5"sv},
    {"ReopenedProtection", u"',','',',"sv, u"'.'.''.'."sv, u"','.''.',"sv},
    {"LowByteIsNotTheCharacter", u"\u012c,\u0127,"sv, u"\u012c.\u0127."sv, u"\u012c.\u0127."sv},
    {"NulAndLoneSurrogate", u"\0,\xd800"sv, u"\0.\xd800"sv, u"\0.\xd800"sv},
};

class ByteReplacement : public IsolatedTest, public ::testing::WithParamInterface<ByteReplacementCase>
{
};

TEST_P(ByteReplacement, ReplacesOutsideProtection)
{
    const ByteReplacementCase& row = GetParam();
    const QString text = textOf(row.text);
    // A set holding only the comma, so the set form must give exactly what the single-character
    // form gives.
    const CharSet comma = CharSet::fromCharacters(u",");
    EXPECT_EQ(StringUtil::replaceChar(text, ',', '.'), textOf(row.plain));
    EXPECT_EQ(StringUtil::replaceCharInCharSet(text, comma, '.'), textOf(row.plain));
    EXPECT_EQ(StringUtil::replaceChar(text, ',', '.', '\''), textOf(row.protected_));
    EXPECT_EQ(StringUtil::replaceCharInCharSet(text, comma, '.', '\''), textOf(row.protected_));
    EXPECT_EQ(StringUtil::replaceChar(text, ',', '.', '\'').isNull(), text.isNull());
    EXPECT_EQ(StringUtil::replaceCharInCharSet(text, comma, '.').isNull(), text.isNull());
}

INSTANTIATE_TEST_SUITE_P(Texts, ByteReplacement, ::testing::ValuesIn(kByteReplacements), rowName<ByteReplacementCase>);

class ByteReplacementCharacters : public IsolatedTest
{
};

TEST_F(ByteReplacementCharacters, ProtectCharacterIsNeverReplaced)
{
    // The protect character stays even when it is the character to replace or a set member. In the
    // second call, ",'a,'b," becomes "-'a,'b-".
    EXPECT_EQ(StringUtil::replaceChar(QStringLiteral("a'b'c"), '\'', '-', '\''), QStringLiteral("a'b'c"));
    const CharSet both = CharSet::fromCharacters(u"',");
    EXPECT_EQ(StringUtil::replaceCharInCharSet(QStringLiteral(",'a,'b,"), both, '-', '\''), QStringLiteral("-'a,'b-"));
}

TEST_F(ByteReplacementCharacters, SetMembersAreWholeUnits)
{
    // The members are é and space. U+2022 and U+20E9 each share a byte with a member but must stay
    // unchanged.
    const CharSet set = CharSet::fromCharacters(u"\u00e9 ");
    EXPECT_EQ(StringUtil::replaceCharInCharSet(QStringLiteral("caf\u00e9 noir"), set, '_'),
              QStringLiteral("caf__noir"));
    EXPECT_EQ(StringUtil::replaceCharInCharSet(QStringLiteral("\u2022\u20e9"), set, '_'),
              QStringLiteral("\u2022\u20e9"));
}

TEST_F(ByteReplacementCharacters, ReplacementIsWhatPercentCWrites)
{
    // A char of 0xE9 becomes U+00E9 in the result.
    EXPECT_EQ(StringUtil::replaceChar(QStringLiteral("a,b"), ',', '\xe9'), QStringLiteral("a\u00e9b"));
}

struct SetReplacementCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view replacement;
    // When empty, the result must be the very text given, as isSameText checks.
    std::u16string_view expected; // none: the text itself
    quint64 replaced;
};

// Special spaces replaced, as the number formatter does.
const SetReplacementCase kSetReplacements[] = {
    {"Nil", {}, u" "sv, {}, 0},
    {"Empty", u""sv, u" "sv, {}, 0},
    {"NoneInTheSet", u"1 234"sv, u" "sv, {}, 0},
    {"NarrowNoBreakSpace", u"1\u202f234,5"sv, u" "sv, u"1 234,5"sv, 1},
    {"Longer", u"\u00a0a\u00a0b\u00a0"sv, u"<sp>"sv, u"<sp>a<sp>b<sp>"sv, 3},
    {"Deleted", u"\u3000a\u2009b"sv, u""sv, u"ab"sv, 2},
};

class SetReplacement : public IsolatedTest, public ::testing::WithParamInterface<SetReplacementCase>
{
};

TEST_P(SetReplacement, ReplacesEveryMember)
{
    const SetReplacementCase& row = GetParam();
    // In these rows U+202F, U+00A0, U+3000 and U+2009 are members, while the plain space of "1
    // 234" is not.
    const CharSet& set = CharSet::bvSpecialWhitespaceCharacterSet();
    const QString text = textOf(row.text);
    const QString result = StringUtil::stringByReplacingOccurrencesOfCharacterSet(text, set, textOf(row.replacement));
    if (row.expected.data())
        EXPECT_EQ(result, textOf(row.expected));
    else
        EXPECT_TRUE(isSameText(result, text));

    QString changed = text;
    // Returns how many members it replaced, e.g. 2 for "Deleted", where an empty replacement
    // removes them.
    EXPECT_EQ(BVAdditions::replaceOccurrencesOfCharacterSet(changed, set, textOf(row.replacement)), row.replaced);
    EXPECT_EQ(changed, row.expected.data() ? textOf(row.expected) : text);
}

INSTANTIATE_TEST_SUITE_P(Texts, SetReplacement, ::testing::ValuesIn(kSetReplacements), rowName<SetReplacementCase>);

struct RangeCase
{
    const char* name;
    TextRange range;
    std::u16string_view expected;
    quint64 replaced;
};

// "a b c d" with its spaces replaced by "--" within the range.
const RangeCase kRanges[] = {
    {"Whole", {0, 7}, u"a--b--c--d"sv, 3},
    {"FirstSpaceOnly", {0, 2}, u"a--b c d"sv, 1},
    {"Middle", {2, 3}, u"a b--c d"sv, 1},
    {"NotFound", {TextRange::kNotFound, 7}, u"a b c d"sv, 0},
    {"EmptyRange", {1, 0}, u"a b c d"sv, 0},
    {"PastTheEndStopsThere", {3, 100}, u"a b--c--d"sv, 2},
    {"BeforeTheStartIsCut", {-3, 5}, u"a--b c d"sv, 1},
    {"StartsPastTheEnd", {9, 2}, u"a b c d"sv, 0},
    {"HugeLength", {5, std::numeric_limits<qint64>::max()}, u"a b c--d"sv, 1},
};

class ReplacementRange : public IsolatedTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(ReplacementRange, ReplacesWithinIt)
{
    // The spaces sit at 1, 3 and 5. For example, {-3, 5} is cut to the units 0 and 1, so only the
    // first space is replaced. {3, 100} stops at the end after the spaces at 3 and 5. {5, max}
    // must not overflow and takes only the space at 5.
    QString text = QStringLiteral("a b c d");
    EXPECT_EQ(BVAdditions::replaceOccurrencesOfCharacterSet(text, CharSet::fromCharacters(u" "), QStringLiteral("--"),
                                                            GetParam().range),
              GetParam().replaced);
    EXPECT_EQ(text, textOf(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Ranges, ReplacementRange, ::testing::ValuesIn(kRanges), rowName<RangeCase>);

TEST_F(ReplacementRange, TenMegabytesOfMembers)
{
    // Ten million no-break spaces each become the six units of "&nbsp;", giving sixty million
    // units and a count of ten million.
    QString text(10'000'000, QChar(0x00a0));
    EXPECT_EQ(BVAdditions::replaceOccurrencesOfCharacterSet(text, CharSet::bvSpecialWhitespaceCharacterSet(),
                                                            QStringLiteral("&nbsp;")),
              10'000'000u);
    EXPECT_EQ(text.size(), 60'000'000);
    EXPECT_TRUE(text.endsWith(QStringLiteral("&nbsp;&nbsp;")));
}

} // namespace
