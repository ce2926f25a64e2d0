/*
 * Checks the queries of StringUtil that test a text against a character set, a single unit, or a
 * pair of competing units. One table asks every set query about the same text against the digits,
 * so its rows also tie the answers together. hasCharInCharSet must be the negation of
 * noneInCharSet, and inCharSet must report the same indices as firstCharInCharSet and
 * lastCharInCharSet. The other tables cover the unit search, the units outside the set, and which
 * of two units comes first from a start index.
 */
#include "strings/CharSetSearch.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const CharSet& digits()
{
    static const CharSet set = CharSet::fromRange(u'0', u'9');
    return set;
}

// Every question about one text and the digits.
struct DigitQuestionCase
{
    const char* name;
    std::u16string_view text;
    bool all;
    bool none;
    // Number of units in the set anywhere in the text, not only in the first run.
    quint64 count;
    qint64 first;
    qint64 firstNot;
    // lastCharInCharSet gives the end of the first run, not the last digit: in a1b2345 the first
    // run is the 1 at index 1, so the answer is 1.
    qint64 lastOfFirstRun;
};

// Nil is a default view with no data, and Empty a zero-length literal; both are all-digit and
// no-digit at once. The sv suffix keeps the NUL in "1\0", so that text has two units and the NUL
// is the first non-digit. The last literal is split because a hex escape reads every following hex
// digit, and 7 would otherwise join \xdc00.
const DigitQuestionCase kDigitQuestions[] = {
    {"Nil", {}, true, true, 0, -1, -1, -1},
    {"Empty", u""sv, true, true, 0, -1, -1, -1},
    {"AllDigits", u"0123"sv, true, false, 4, 0, -1, 3},
    {"NoDigit", u"abc"sv, false, true, 0, -1, 0, -1},
    {"RunInTheMiddle", u"ab123cd"sv, false, false, 3, 2, 0, 4},
    {"RunAtTheEnd", u"ab123"sv, false, false, 3, 2, 0, 4},
    {"OnlyTheFirstRun", u"a1b2345"sv, false, false, 5, 1, 0, 1},
    {"LetterAfterDigits", u"01a3"sv, false, false, 3, 0, 2, 1},
    {"Nul", u"1\0"sv, false, false, 1, 0, 1, 0},
    {"NoncharacterAndLoneSurrogate",
     u"\uffff\xdc00"
     u"7"sv,
     false, false, 1, 2, 0, 2},
};

class DigitQuestions : public IsolatedTest, public ::testing::WithParamInterface<DigitQuestionCase>
{
};

TEST_P(DigitQuestions, AnswerForTheText)
{
    const DigitQuestionCase& row = GetParam();
    const QString text = textOf(row.text);
    EXPECT_EQ(StringUtil::allInCharSet(text, digits()), row.all);
    EXPECT_EQ(StringUtil::noneInCharSet(text, digits()), row.none);
    EXPECT_EQ(StringUtil::hasCharInCharSet(text, digits()), !row.none);
    EXPECT_EQ(StringUtil::countCharInCharSet(text, digits()), row.count);
    EXPECT_EQ(StringUtil::firstCharInCharSet(text, digits()), row.first);
    EXPECT_EQ(StringUtil::firstCharNotInCharSet(text, digits()), row.firstNot);
    EXPECT_EQ(StringUtil::lastCharInCharSet(text, digits()), row.lastOfFirstRun);
    // Preset to 99 so the checks show that inCharSet writes -1 into both outputs when no digit is
    // found.
    qint64 first = 99;
    qint64 last = 99;
    EXPECT_EQ(StringUtil::inCharSet(text, digits(), &first, &last), !row.none);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(last, row.lastOfFirstRun);
    // Null output pointers are accepted, and only the boolean is returned.
    EXPECT_EQ(StringUtil::inCharSet(text, digits(), nullptr, nullptr), !row.none);
}

INSTANTIATE_TEST_SUITE_P(Texts, DigitQuestions, ::testing::ValuesIn(kDigitQuestions), rowName<DigitQuestionCase>);

struct ByteSearchCase
{
    const char* name;
    std::u16string_view text;
    // Matched against whole UTF-16 units. In LowByteIsNotEnough, U+012C has the same low byte as
    // ',', yet the first ',' is found at 1. '\xe9' is negative where char is signed, yet it must
    // match U+00E9.
    char character;
    qint64 first;
    qint64 last;
};

const ByteSearchCase kByteSearches[] = {
    {"Absent", u"abc"sv, 'x', -1, -1},
    {"Empty", u""sv, 'x', -1, -1},
    {"Once", u"abc"sv, 'b', 1, 1},
    {"Twice", u"a.b.c"sv, '.', 1, 3},
    {"Nul", u"a\0b\0"sv, '\0', 1, 3},
    {"LowByteIsNotEnough", u"\u012c,"sv, ',', 1, 1},
    {"HighByteAsPercentC", u"\u00e9"sv, '\xe9', 0, 0},
};

class ByteSearch : public IsolatedTest, public ::testing::WithParamInterface<ByteSearchCase>
{
};

TEST_P(ByteSearch, FindsWholeUnits)
{
    const QString text = textOf(GetParam().text);
    EXPECT_EQ(StringUtil::firstChar(text, GetParam().character), GetParam().first);
    EXPECT_EQ(StringUtil::lastChar(text, GetParam().character), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Texts, ByteSearch, ::testing::ValuesIn(kByteSearches), rowName<ByteSearchCase>);

struct MissingCase
{
    const char* name;
    std::u16string_view text;
    // Each unit outside the set, once; lone surrogates and noncharacters are kept as units.
    std::u16string_view missing;
};

const MissingCase kMissing[] = {
    {"Empty", u""sv, u""sv},
    {"AllInTheSet", u"0123"sv, u""sv},
    {"EachOnce", u"a1b2a3b\0\0"sv, u"ab\0"sv},
    {"LoneSurrogatesAndNoncharacter", u"\xd800\uffff\xd800"sv, u"\xd800\uffff"sv},
};

class MissingSetFromCharSet : public IsolatedTest, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingSetFromCharSet, ListsTheOthersOnce)
{
    // The order is not part of the answer: compare as sorted units.
    QString missing = StringUtil::missingSetFromCharSet(textOf(GetParam().text), digits());
    QString expected = textOf(GetParam().missing);
    std::sort(missing.begin(), missing.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(missing, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, MissingSetFromCharSet, ::testing::ValuesIn(kMissing), rowName<MissingCase>);

struct HasCharacterCase
{
    const char* name;
    std::u16string_view text;
    qint64 start;
    // True when the first of the two units met from start is the '.', or when neither occurs;
    // false only when ',' comes first.
    bool answer;
};

// Is there a "." before any ","?
const HasCharacterCase kHasCharacter[] = {
    {"FoundFirst", u"1.5,2"sv, 0, true},
    {"StopFirst", u"1,5.2"sv, 0, false},
    {"Neither", u"15"sv, 0, true},
    {"StartAfterTheStop", u"1,5.2"sv, 2, true},
    {"StartAtTheEnd", u"1,5"sv, 3, true},
    {"StartPastTheEnd", u"1,5"sv, 40, true},
    {"NegativeStartReadsFromTheStart", u",."sv, -5, false},
    {"Empty", u""sv, 0, true},
};

class HasCharacter : public IsolatedTest, public ::testing::WithParamInterface<HasCharacterCase>
{
};

TEST_P(HasCharacter, AnswersAtTheFirstOfTheTwo)
{
    EXPECT_EQ(StringUtil::hasCharacter(textOf(GetParam().text), u'.', u',', GetParam().start), GetParam().answer);
}

TEST_F(HasCharacter, FoundIsTestedFirst)
{
    // With both units equal, the unit sought is checked first, so the answer is true.
    EXPECT_TRUE(StringUtil::hasCharacter(QStringLiteral("x"), u'x', u'x', 0));
}

INSTANTIATE_TEST_SUITE_P(Texts, HasCharacter, ::testing::ValuesIn(kHasCharacter), rowName<HasCharacterCase>);

} // namespace
