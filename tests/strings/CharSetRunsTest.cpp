/*
 * Checks the run searches of StringUtil against tables of texts, with the digits as the run set
 * and the space as the set that bounds a run. Each row gives a text, a run length and the index of
 * the run's first digit, or -1 when no run is found. Each search has its own parameterized
 * fixture, and rowName labels each instance by the row's name. The bounded tables share one rule:
 * the character that ends a failed attempt is not tried again as the opener of the next attempt.
 * The last test runs every search over ten million characters.
 */
#include "strings/CharSetRuns.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

const CharSet& digits()
{
    // Built on the first call and returned by reference, so every row shares one set instead of
    // rebuilding it.
    static const CharSet set = CharSet::fromRange(u'0', u'9');
    return set;
}

const CharSet& space()
{
    static const CharSet set = CharSet::fromCharacters(u" ");
    return set;
}

struct RunCase
{
    const char* name;
    std::u16string_view text;
    // Length of the run wanted; zero or a negative count never matches, as the last two rows show.
    qint64 count;
    // Index of the first digit of the first run of at least count digits, or -1.
    qint64 index;
};

// SecondRun: in 1a234 the run at 0 has one digit, too short for 3, so the answer is the run
// starting at 2. A longer run still counts, so LongerRun gives 2.
const RunCase kRuns[] = {
    {"Empty", u""sv, 2, -1},
    {"ShorterThanCount", u"1"sv, 2, -1},
    {"AtTheStart", u"12ab"sv, 2, 0},
    {"SecondRun", u"1a234"sv, 3, 2},
    {"LongerRun", u"ab12345"sv, 2, 2},
    {"NoLongEnoughRun", u"1a2b3"sv, 2, -1},
    {"CountOfZeroFindsNothing", u"123"sv, 0, -1},
    {"NegativeCountFindsNothing", u"123"sv, -1, -1},
};

class FirstRun : public IsolatedTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(FirstRun, FindsCountDigitsInARow)
{
    EXPECT_EQ(StringUtil::firstCharInCharSet(textOf(GetParam().text), digits(), GetParam().count), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Texts, FirstRun, ::testing::ValuesIn(kRuns), rowName<RunCase>);

struct BoundedRunCase
{
    const char* name;
    std::u16string_view text;
    qint64 count;
    // When true, the text boundary stands in for the bounding set: the start for the search after
    // spaces, the end for the search before them.
    bool direct;
    qint64 index;
};

// A run of at least count digits must follow a space. FailingSpaceIsNotReconsidered: in " 1 23"
// the space at 0 opens an attempt, and the space at 2 ends it for want of a second digit. That
// same space does not open the next attempt, so 23 is never reached. In NextSpaceStartsAgain a
// second space at 3 opens a fresh attempt and gives 4. The same rule makes
// DirectBeginTriesTheStartOnly fail: the attempt at the start fails on the space at 0.
const BoundedRunCase kRunsAfterSpaces[] = {
    {"AfterASpace", u" 12"sv, 2, false, 1},
    {"DirectBeginTriesTheStartOnly", u" 12"sv, 2, true, -1},
    {"AtTheStartWithDirectBegin", u"12"sv, 2, true, 0},
    {"AtTheStartWithoutDirectBegin", u"12"sv, 2, false, -1},
    {"AfterSeveralSpaces", u"ab   345"sv, 3, false, 5},
    {"LongerRunIsFine", u" 12345"sv, 2, false, 1},
    {"FailingSpaceIsNotReconsidered", u" 1 23"sv, 2, false, -1},
    {"NextSpaceStartsAgain", u" 1  23"sv, 2, false, 4},
    {"SpacesUpToTheEnd", u"ab  "sv, 1, false, -1},
    {"DigitsNotAfterASpace", u"a12"sv, 2, false, -1},
    {"DirectBeginFailsThenAfterASpace", u"1a 23"sv, 2, true, 3},
    {"Empty", u""sv, 1, true, -1},
    {"CountOfZeroFindsNothing", u" 1"sv, 0, false, -1},
};

class RunAfterSpaces : public IsolatedTest, public ::testing::WithParamInterface<BoundedRunCase>
{
};

TEST_P(RunAfterSpaces, FollowsItsSteps)
{
    const BoundedRunCase& row = GetParam();
    EXPECT_EQ(StringUtil::firstCharInCharSetBeforeCharSet(textOf(row.text), digits(), row.count, space(), row.direct),
              row.index);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunAfterSpaces, ::testing::ValuesIn(kRunsAfterSpaces), rowName<BoundedRunCase>);

// Here the run must be exactly count digits followed by a space, and the failing character is
// skipped. RunTooLongSkipsTheNextCharacter: in "12345 " the attempt at 0 reads 1 and 2 and fails
// on the 3 at index 2. The next attempt starts at 3 and reads 4, 5, then the space, giving 3. In
// EvenRunTooLong the attempt from 3 holds only the 4 before the space, so the answer is -1.
const BoundedRunCase kRunsBeforeSpaces[] = {
    {"BeforeASpace", u"12 "sv, 2, false, 0},
    {"RunTooLongSkipsTheNextCharacter", u"12345 "sv, 2, false, 3},
    {"EvenRunTooLong", u"1234 "sv, 2, false, -1},
    {"AtTheEndWithDirectEnd", u"12"sv, 2, true, 0},
    {"AtTheEndWithoutDirectEnd", u"12"sv, 2, false, -1},
    {"AfterLetters", u"ab12 c"sv, 2, false, 2},
    {"RunFollowedByALetter", u"12a 34 "sv, 2, false, 4},
    {"Empty", u""sv, 1, true, -1},
    {"NegativeCountFindsNothing", u"1 "sv, -2, true, -1},
};

class RunBeforeSpaces : public IsolatedTest, public ::testing::WithParamInterface<BoundedRunCase>
{
};

TEST_P(RunBeforeSpaces, FollowsItsSteps)
{
    const BoundedRunCase& row = GetParam();
    EXPECT_EQ(StringUtil::firstCharInCharSetAfterCharSet(textOf(row.text), digits(), row.count, space(), row.direct),
              row.index);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunBeforeSpaces, ::testing::ValuesIn(kRunsBeforeSpaces), rowName<BoundedRunCase>);

struct BetweenCase
{
    const char* name;
    std::u16string_view text;
    qint64 count;
    // directBegin lets the text start stand in for the space before the run, and directEnd lets
    // the text end stand in for the unit after it.
    bool directBegin;
    bool directEnd;
    qint64 index;
};

// A street number of 2 digits between spaces, or a comma after it.
const BetweenCase kRunsBetween[] = {
    {"BetweenSpaces", u"rue 12 x"sv, 2, false, false, 4},
    {"AtTheStart", u"12 rue"sv, 2, true, false, 0},
    {"AtTheStartWithoutDirectBegin", u"12 rue"sv, 2, false, false, -1},
    {"AtTheEnd", u"rue 12"sv, 2, false, true, 4},
    {"AtTheEndWithoutDirectEnd", u"rue 12"sv, 2, false, false, -1},
    {"WholeText", u"12"sv, 2, true, true, 0},
    {"ThreeDigitsAreNotTwo", u"a 123 b 45,"sv, 2, false, false, 8},
    {"LetterInsideTheRun", u" 1a 23 "sv, 2, false, false, 4},
    {"TextEndsInsideTheRun", u"ab 1"sv, 2, false, true, -1},
    {"SpacesUpToTheEnd", u"ab   "sv, 1, false, true, -1},
    {"Empty", u""sv, 1, true, true, -1},
    {"CountOfZeroFindsNothing", u" 1 "sv, 0, false, false, -1},
};

class RunBetweenSets : public IsolatedTest, public ::testing::WithParamInterface<BetweenCase>
{
};

TEST_P(RunBetweenSets, FollowsItsSteps)
{
    // Either a space or a comma may close the run, but only a space may open it. In
    // ThreeDigitsAreNotTwo, 123 is not closed after two digits, so the answer is 45, which the
    // comma closes, at 8.
    static const CharSet after = CharSet::fromCharacters(u" ,");
    const BetweenCase& row = GetParam();
    EXPECT_EQ(StringUtil::firstCharInCharSet(textOf(row.text), digits(), row.count, space(), row.directBegin, after,
                                             row.directEnd),
              row.index);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunBetweenSets, ::testing::ValuesIn(kRunsBetween), rowName<BetweenCase>);

class RunsInLongTexts : public IsolatedTest
{
};

// Ten million characters in which every attempt starts and fails: a search that went back over what
// it read would not end in any reasonable time.
TEST_F(RunsInLongTexts, NoRunOfTwoInTenMegabytes)
{
    // Five million copies of " 1": each space opens an attempt that reads one digit and then fails
    // on the next space.
    const QString text = QStringLiteral(" 1").repeated(5'000'000);
    EXPECT_EQ(StringUtil::firstCharInCharSet(text, digits(), 2), -1);
    EXPECT_EQ(StringUtil::firstCharInCharSetBeforeCharSet(text, digits(), 2, space(), true), -1);
    EXPECT_EQ(StringUtil::firstCharInCharSetAfterCharSet(text, digits(), 2, space(), true), -1);
    EXPECT_EQ(StringUtil::firstCharInCharSet(text, digits(), 2, space(), true, space(), true), -1);
    // Appending " 12" puts a space at 10,000,000 followed by two digits, so the run starts at
    // 10,000,001 and directEnd lets the text end close it.
    const QString found = text + QStringLiteral(" 12");
    EXPECT_EQ(StringUtil::firstCharInCharSet(found, digits(), 2, space(), false, space(), true), 10'000'001);
}

} // namespace
