/*
 * Checks the StringUtil deletion helpers. They remove set members, take off a matching outer pair
 * of quotes, keep only digits under strict or any-script rules, and strip leading whitespace. Rows
 * are UTF-16 views turned into QStrings by textOf, and a view without data gives a null text.
 * Where a row expects no change, the very text passed in must come back.
 */
#include "strings/CharSetDeletion.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

struct DeletionCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view set;
    std::u16string_view expected;
};

// U+2022 shares its low byte with the double quote but is not deleted. NUL and U+FFFF can be
// members like any unit. Of two lone surrogates, only the listed one goes.
const DeletionCase kDeletions[] = {
    {"Nil", {}, u"a"sv, {}},
    {"Empty", u""sv, u"a"sv, u""sv},
    {"NothingInTheSet", u"abc"sv, u"xyz"sv, u"abc"sv},
    {"Spaces", u" 12 34 "sv, u" "sv, u"1234"sv},
    {"Everything", u"aaa"sv, u"a"sv, u""sv},
    {"WholeUnitsOnly", u"\u2022\""sv, u"\""sv, u"\u2022"sv},
    {"NulAndNoncharacter", u"a\0b\uffffc"sv, u"\0\uffff"sv, u"abc"sv},
    {"LoneSurrogates", u"\xd800x\xdc00"sv, u"\xd800"sv, u"x\xdc00"sv},
};

class DeleteInCharSet : public IsolatedTest, public ::testing::WithParamInterface<DeletionCase>
{
};

TEST_P(DeleteInCharSet, RemovesEveryMember)
{
    const DeletionCase& row = GetParam();
    const QString result = StringUtil::deleteInCharSet(textOf(row.text), CharSet::fromCharacters(textOf(row.set)));
    EXPECT_EQ(result, textOf(row.expected));
    // Only the Nil row may give a null result; deleting every unit, as in "Everything", still
    // gives an empty, non-null string.
    EXPECT_EQ(result.isNull(), row.expected.data() == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, DeleteInCharSet, ::testing::ValuesIn(kDeletions), rowName<DeletionCase>);

struct QuotedCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view expected; // none: the text itself
};

// Both ends must be members, and the text needs at least two units. So "'" and an empty text stay
// unchanged, and "''a''" loses only its outer pair.
const QuotedCase kQuoted[] = {
    {"Quoted", u"'abc'"sv, u"abc"sv},
    {"DifferentEnds", u"'abc\""sv, {}},
    {"OneQuote", u"'"sv, {}},
    {"TwoQuotes", u"''"sv, u""sv},
    {"Empty", u""sv, {}},
    {"EndsNotInTheSet", u"xabcx"sv, {}},
    {"OnlyTheOuterPair", u"''a''"sv, u"'a'"sv},
    {"DoubleQuotes", u"\"a\""sv, u"a"sv},
    {"BulletSharesTheQuotesLowByte", u"\u2022abc\""sv, {}},
    {"BulletsAreNoQuotes", u"\u2022abc\u2022"sv, {}},
};

class DelFirstLastCharIfInCharSet : public IsolatedTest, public ::testing::WithParamInterface<QuotedCase>
{
};

TEST_P(DelFirstLastCharIfInCharSet, TakesOffMatchingEnds)
{
    const QString text = textOf(GetParam().text);
    const QString result = StringUtil::delFirstLastCharIfInCharSet(text, CharSet::fromCharacters(u"'\""sv));
    if (GetParam().expected.data()) {
        EXPECT_EQ(result, textOf(GetParam().expected));
    } else {
        EXPECT_EQ(result, text);
        EXPECT_TRUE(isSameText(result, text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DelFirstLastCharIfInCharSet, ::testing::ValuesIn(kQuoted), rowName<QuotedCase>);

struct KeptDigitsCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view strict;
    std::u16string_view anyScript;
};

// Strict keeps only ASCII 0–9, while the any-script form also keeps Arabic-Indic three and
// fullwidth two. The superscript two is kept by neither.
const KeptDigitsCase kKeptDigits[] = {
    {"Nil", {}, {}, {}},
    {"Empty", u""sv, u""sv, u""sv},
    {"Phone", u"01 23-45.67"sv, u"01234567"sv, u"01234567"sv},
    {"ArabicIndicAndFullwidth", u"1\u0663\uff12"sv, u"1"sv, u"1\u0663\uff12"sv},
    {"SuperscriptIsNoDigit", u"m\u00b2"sv, u""sv, u""sv},
    {"Nul",
     u"\0"
     u"1"sv,
     u"1"sv, u"1"sv},
};

class KeptDigits : public IsolatedTest, public ::testing::WithParamInterface<KeptDigitsCase>
{
};

TEST_P(KeptDigits, KeepOnlyDigits)
{
    const KeptDigitsCase& row = GetParam();
    const QString text = textOf(row.text);
    EXPECT_EQ(StringUtil::deleteNonStrictNumericChar(text), textOf(row.strict));
    EXPECT_EQ(StringUtil::deleteNonNumericChar(text), textOf(row.anyScript));
    // Keeping only the members of an ASCII digit set must match the strict form row by row.
    EXPECT_EQ(StringUtil::deleteNotInCharSet(text, CharSet::fromCharacters(u"0123456789")), textOf(row.strict));
    EXPECT_EQ(StringUtil::deleteNonNumericChar(text).isNull(), text.isNull());
}

INSTANTIATE_TEST_SUITE_P(Texts, KeptDigits, ::testing::ValuesIn(kKeptDigits), rowName<KeptDigitsCase>);

struct LeadingCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view expected; // none: the text itself
};

// Only leading whitespace goes; trailing spaces stay. An all-whitespace text becomes empty but not
// null.
const LeadingCase kLeading[] = {
    {"Empty", u""sv, {}},          {"NotLeading", u"a  "sv, {}},
    {"OneSpace", u" a"sv, u"a"sv}, {"Several", u" \t a b"sv, u"a b"sv},
    {"All", u"  \t"sv, u""sv},
};

class DelFirstCharIfInCharSet : public IsolatedTest, public ::testing::WithParamInterface<LeadingCase>
{
};

TEST_P(DelFirstCharIfInCharSet, TakesOffTheLeadingMembers)
{
    const QString text = textOf(GetParam().text);
    const QString result = StringUtil::delFirstCharIfInCharSet(text, CharSet::whitespaces());
    if (GetParam().expected.data()) {
        EXPECT_EQ(result, textOf(GetParam().expected));
        EXPECT_FALSE(result.isNull());
    } else {
        EXPECT_TRUE(isSameText(result, text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DelFirstCharIfInCharSet, ::testing::ValuesIn(kLeading), rowName<LeadingCase>);

} // namespace
