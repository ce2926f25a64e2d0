/*
 * Checks three groups of StringUtil helpers from table rows. The first reads a civility word or a
 * stored number as code 1, 2 or 3. The second keeps the ten digits of a mobile number. The third
 * orders or steps positional codes. Such a code mixes positions of digits, upper-case letters and
 * lower-case letters, each with its own range, and codes are ordered by length before units.
 */
#include "strings/Civility.h"
#include "strings/MobileNumber.h"
#include "strings/PositionalCodes.h"

#include "StringTables.h"
#include "support/Isolation.h"

namespace {

struct CivilityCase
{
    const char* name;
    const char* text;
    qint64 code;
};

// Words match in any case but exactly, so a leading space or a dot gives the default 1. A stored
// number is the code minus one, so 0, 1 and 2 give 1, 2 and 3, and leading zeros are allowed. The
// number 3, a negative, an overflowing number, empty text and nil text all fall back to 1.
const CivilityCase kCivilities[] = {
    {"Mme", "mme", 2},
    {"Madame", "MADAME", 2},
    {"Melle", "MELLE", 3},
    {"Mle", "Mle", 3},
    {"Mlle", "mlle", 3},
    {"Mademoiselle", "Mademoiselle", 3},
    {"M", "M", 1},
    {"Monsieur", "Monsieur", 1},
    {"StoredZero", "0", 1},
    {"StoredOne", "1", 2},
    {"StoredTwo", "2", 3},
    {"StoredTwoWithZeros", "002", 3},
    {"StoredThree", "3", 1},
    {"Empty", "", 1},
    {"Nil", nullptr, 1},
    {"BeyondSixtyFourBits", "99999999999999999999", 1},
    {"Negative", "-1", 1},
    {"NotTrimmed", " Mme", 1},
    {"AbbreviationWithDot", "Mme.", 1},
};

class Civility : public IsolatedTest, public ::testing::WithParamInterface<CivilityCase>
{
};

TEST_P(Civility, GivesItsCode)
{
    EXPECT_EQ(StringUtil::codeFromMMmeMlle(QString::fromUtf8(GetParam().text)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Words, Civility, ::testing::ValuesIn(kCivilities), rowName<CivilityCase>);

struct MobileCase
{
    const char* name;
    const char* text;
    const char* digits; // null: nil
};

// Only ten ASCII digits starting with 06 or 07, with spaces or dots between the pairs, give a
// result; every other row gives a null string.
const MobileCase kMobiles[] = {
    {"Spaced", "06 12 34 56 78", "0612345678"},   {"Dotted", "07.12.34.56.78", "0712345678"},
    {"Landline", "01 12 34 56 78", nullptr},      {"TooShort", "06 12 34 56", nullptr},
    {"TooLong", "06 12 34 56 78 9", nullptr},     {"InternationalForm", "+33 6 12 34 56 78", nullptr},
    {"OtherScriptDigits", "٠٦١٢٣٤٥٦٧٨", nullptr}, {"Nil", nullptr, nullptr},
};

class Mobile : public IsolatedTest, public ::testing::WithParamInterface<MobileCase>
{
};

TEST_P(Mobile, KeepsTheTenDigitsOfAMobileNumber)
{
    const QString digits = StringUtil::mobileTel(QString::fromUtf8(GetParam().text));
    // Checked apart from the next line because a null and an empty QString compare equal.
    EXPECT_EQ(digits.isNull(), GetParam().digits == nullptr);
    EXPECT_EQ(digits, QString::fromUtf8(GetParam().digits));
}

INSTANTIATE_TEST_SUITE_P(Numbers, Mobile, ::testing::ValuesIn(kMobiles), rowName<MobileCase>);

struct OrderCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view other;
    qint64 order;
};

// Length decides first, then unit values. 'a' is 0x61 and 'B' is 0x42, so a is greater, and zz is
// smaller than 100 because it is shorter.
const OrderCase kOrders[] = {
    {"ShorterIsSmaller", u"9", u"10", -1},
    {"FirstDifferenceDecides", u"A9", u"B0", -1},
    {"Greater", u"B0", u"A9", 1},
    {"Equal", u"abc", u"abc", 0},
    {"BothEmpty", u"", u"", 0},
    {"NilIsEmpty", {}, u"", 0},
    {"UnitsNotLetters", u"a", u"B", 1},
    {"LowerCaseAfterUpperCase", u"Z", u"a", -1},
    {"BeyondAscii", u"\u00E9", u"f", 1},
    {"LongerBeatsGreaterUnits", u"zz", u"100", -1},
};

class PositionalOrder : public IsolatedTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(PositionalOrder, ComparesLengthThenUnits)
{
    const QString text = textOf(GetParam().text);
    const QString other = textOf(GetParam().other);
    EXPECT_EQ(StringUtil::positionSystemCompare(text, other), GetParam().order);
    // Swapping the arguments must flip the sign.
    EXPECT_EQ(StringUtil::positionSystemCompare(other, text), -GetParam().order);
    EXPECT_EQ(StringUtil::isStrictlyGreaterThan(text, other), GetParam().order == 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, PositionalOrder, ::testing::ValuesIn(kOrders), rowName<OrderCase>);

struct StepCase
{
    const char* name;
    const char* code;
    const char* stepped;
};

// Each position carries within its own kind: 9 to 0, Z to A, z to a. A carry out of the leftmost
// position adds a new position of that kind, 1 for digits and A or a for letters, so zZ9 becomes
// aaA0. Other units step to the next unit value, so '-' becomes '.'.
const StepCase kNextCodes[] = {
    {"LastDigit", "A12", "A13"},       {"CarryIntoDigit", "A19", "A20"},
    {"CarryOutOfDigits", "99", "100"}, {"CarryOutOfLetters", "Zz", "AAa"},
    {"CarryIntoLetter", "az", "ba"},   {"UpperCaseCarryOut", "Z", "AA"},
    {"LowerCaseCarryOut", "z", "aa"},  {"MixedCarryOut", "zZ9", "aaA0"},
    {"Punctuation", "A-9", "A.0"},     {"Empty", "", ""},
};

class NextCode : public IsolatedTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(NextCode, Follows)
{
    const QString next = StringUtil::nextCode(GetParam().code);
    EXPECT_EQ(next, GetParam().stepped);
    // Even the empty code must give an empty string, not a null one.
    EXPECT_FALSE(next.isNull());
}

INSTANTIATE_TEST_SUITE_P(Codes, NextCode, ::testing::ValuesIn(kNextCodes), rowName<StepCase>);

// Borrowing keeps the width for digits, so 100 gives 099, but a borrow out of letters drops a
// position, so aa gives z. A code already at its lowest, such as 000 or a single letter, stays as
// it is, and so does aA.
const StepCase kPreviousCodes[] = {
    {"LastDigit", "A13", "A12"}, {"KeepsItsWidth", "100", "099"},   {"BorrowIntoLetter", "B0", "A9"},
    {"AllZeros", "000", "000"},  {"BorrowOutOfLetters", "aa", "z"}, {"BorrowOutOfUpperCase", "AA", "Z"},
    {"SingleLetter", "a", "a"},  {"BothCases", "aA", "aA"},         {"Empty", "", ""},
};

class PreviousCode : public IsolatedTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(PreviousCode, Precedes)
{
    const QString previous = StringUtil::previousCode(GetParam().code);
    EXPECT_EQ(previous, GetParam().stepped);
    EXPECT_FALSE(previous.isNull());
}

INSTANTIATE_TEST_SUITE_P(Codes, PreviousCode, ::testing::ValuesIn(kPreviousCodes), rowName<StepCase>);

} // namespace
