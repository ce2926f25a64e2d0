#include "strings/StreetNumber.h"
#include "strings/EdiStreetField.h"

#include "StringTables.h"
#include "support/Isolation.h"

namespace {

// A split into two texts, checked asked both at once and each alone: an output must not depend on
// whether the other one is asked for.
using Split = void (*)(const QString&, QString*, QString*);

struct SplitCase
{
    const char* name;
    Split split;
    const char* text;
    const char* first;
    const char* second;
};

const SplitCase kSplits[] = {
    {"NumberThenComma", StringUtil::addressToNum, " 12, rue de la Paix", "12", "rue de la Paix"},
    {"NoNumber", StringUtil::addressToNum, "rue de la Paix", "", "rue de la Paix"},
    {"NoNumberKeepsTheLineUntrimmed", StringUtil::addressToNum, "  rue X ", "", "  rue X "},
    {"NumberWithSuffix", StringUtil::addressToNum, "12bis rue X", "12bis", "rue X"},
    {"SeparatorsAroundTheStreet", StringUtil::addressToNum, "12;, rue X ;,", "12", "rue X"},
    {"NumberAlone", StringUtil::addressToNum, "12", "12", ""},
    {"AddressOfNil", StringUtil::addressToNum, nullptr, "", ""},

    {"NoSuffix", StringUtil::explodeNum, "12", "12", ""},
    {"LetterB", StringUtil::explodeNum, "12B", "12", "B"},
    {"Ter", StringUtil::explodeNum, "7 ter", "7 ", "T"},
    {"Quater", StringUtil::explodeNum, "7 QUATER", "7 ", "Q"},
    {"Bis", StringUtil::explodeNum, "12 bis", "12 ", "B"},
    {"Quinquies", StringUtil::explodeNum, "3quinquies", "3", "C"},
    {"LetterA", StringUtil::explodeNum, "5a", "5", "A"},
    {"UnknownLetter", StringUtil::explodeNum, "14X", "14X", ""},
    {"EmptyNumber", StringUtil::explodeNum, "", "", ""},
    {"NumberOfNil", StringUtil::explodeNum, nullptr, "", ""},

    {"PaddedNumber", StringUtil::explodeEDInum, "00012RUE DE LA PAIX", "12", "RUE DE LA PAIX"},
    {"NumberWithSpace", StringUtil::explodeEDInum, "0012 B", "12", "B"},
    {"OnlyZeros", StringUtil::explodeEDInum, "00000AVENUE", "", "AVENUE"},
    {"ShorterThanTheField", StringUtil::explodeEDInum, "012", "12", ""},
    {"FieldWithoutStreet", StringUtil::explodeEDInum, "0012 ", "12", ""},
    {"FieldOfNil", StringUtil::explodeEDInum, nullptr, "", ""},
};

class StreetSplit : public IsolatedTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(StreetSplit, GivesBothParts)
{
    const SplitCase& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    QString first = "untouched";
    QString second = "untouched";
    row.split(text, &first, &second);
    EXPECT_EQ(first, QString::fromUtf8(row.first));
    EXPECT_EQ(second, QString::fromUtf8(row.second));
    EXPECT_FALSE(first.isNull() || second.isNull());

    QString alone;
    row.split(text, &alone, nullptr);
    EXPECT_EQ(alone, first);
    row.split(text, nullptr, &alone);
    EXPECT_EQ(alone, second);
    row.split(text, nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Address, StreetSplit, ::testing::ValuesIn(kSplits), rowName<SplitCase>);

struct NumberPositionCase
{
    const char* name;
    const char* text;
    bool found;
    qint64 start;
    qint64 end;
};

const NumberPositionCase kNumberPositions[] = {
    {"AtTheStart", "12 rue X", true, 0, 2},
    {"AfterAComplement", "Bat A 12bis, rue X", true, 6, 11},
    {"AtTheEnd", "rue X 12", false, -1, -1},
    {"GluedToTheStreet", "12rue", false, -1, -1},
    {"LetterSuffix", "12B rue X", true, 0, 3},
    {"QuaterBeforeSemicolon", "12quater;rue X", true, 0, 8},
    {"SpacedSuffixIsNotPartOfIt", "12 ter rue X", true, 0, 2},
    {"AfterAFailedSuffix", "a1b2 rue", true, 3, 4},
    {"OtherScriptDigits", "١٢ rue", true, 0, 2},
    {"SingleDigit", "7", false, -1, -1},
    {"Empty", "", false, -1, -1},
};

class NumberPosition : public IsolatedTest, public ::testing::WithParamInterface<NumberPositionCase>
{
};

TEST_P(NumberPosition, DelimitsTheNumberAndItsSuffix)
{
    const NumberPositionCase& row = GetParam();
    qint64 start = 99;
    qint64 end = 99;
    EXPECT_EQ(StringUtil::numVoieDebut(QString::fromUtf8(row.text), &start, &end), row.found);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
    EXPECT_EQ(StringUtil::numVoieDebut(QString::fromUtf8(row.text), nullptr, nullptr), row.found);
}

INSTANTIATE_TEST_SUITE_P(Address, NumberPosition, ::testing::ValuesIn(kNumberPositions), rowName<NumberPositionCase>);

} // namespace
