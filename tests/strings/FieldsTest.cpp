#include "strings/ConcatComponents.h"
#include "strings/FixedLengthField.h"
#include "strings/NumberText.h"
#include "strings/Transliteration.h"

#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FixedLengthCase
{
    const char* name;
    const char* text;
    char fill;
    qint64 length;
    qint64 addCode;
    qint64 truncCode;
    QString expected; // null: nil
};

const FixedLengthCase kFixedLengths[] = {
    {"RightAligned", "42", '0', 5, 0, 0, "00042"},   {"LeftAligned", "42", '0', 5, 1, 0, "42000"},
    {"ExactLength", "12345", '0', 5, 0, 2, "12345"}, {"ExactLengthBadAddCode", "12345", '0', 5, 2, 0, QString()},
    {"KeepLast", "1234567", '0', 5, 0, 0, "34567"},  {"KeepFirst", "1234567", '0', 5, 0, 1, "12345"},
    {"BadAddCode", "42", '0', 5, 2, 0, QString()},   {"BadTruncCode", "1234567", '0', 5, 0, 2, QString()},
    {"MacRomanFill", "a", '\xA5', 3, 1, 0, "a••"},   {"ZeroLength", "abc", ' ', 0, 0, 1, ""},
    {"NegativeLength", "abc", ' ', -4, 0, 0, ""},    {"EmptyText", "", '.', 3, 0, 0, "..."},
};

class FixedLength : public IsolatedTest, public ::testing::WithParamInterface<FixedLengthCase>
{
};

TEST_P(FixedLength, FillsOrCuts)
{
    const FixedLengthCase& row = GetParam();
    const QString result = StringUtil::fixLenStr(row.text, row.fill, row.length, row.addCode, row.truncCode);
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(result.isNull(), row.expected.isNull());
}

INSTANTIATE_TEST_SUITE_P(Text, FixedLength, ::testing::ValuesIn(kFixedLengths),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundingCase
{
    const char* name;
    double value;
    const char* expected;
};

const RoundingCase kRoundings[] = {
    {"HalfUp", 2.5, "3"},
    {"NegativeHalf", -2.5, "-3"},
    {"BelowHalf", 2.4999, "2"},
    {"JustBelowHalf", 0.49999999999999994, "0"},
    {"NegativeToZeroKeepsSign", -0.4, "-0"},
    {"Large", 1e15 + 0.5, "1000000000000001"},
    {"Huge", -1e300,
     "-"
     "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478640437044438328"
     "83878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967"
     "640880074652742780142494579258788820056842838115669472196386865459400540160"},
    {"NotANumber", std::nan(""), "nan"},
    {"Infinity", std::numeric_limits<double>::infinity(), "inf"},
};

class Rounding : public IsolatedTest, public ::testing::WithParamInterface<RoundingCase>
{
};

TEST_P(Rounding, HalvesAwayFromZero)
{
    EXPECT_EQ(StringUtil::doubleToIntString(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Value, Rounding, ::testing::ValuesIn(kRoundings),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConcatCase
{
    const char* name;
    QVariantList components;
    QString expected;
};

const ConcatCase kConcats[] = {
    {"TextsAndNumbers", {QStringLiteral("a"), 12, 2.5, QStringLiteral("b")}, "a122.5b"},
    {"BooleanIsACharacter", {true, false}, QString(QChar(1)) + QChar(0)},
    {"CharacterItself", {QVariant::fromValue('A')}, "A"},
    {"NonAsciiCharacterAsNumber", {QVariant::fromValue(static_cast<unsigned char>(200))}, "200"},
    {"NegativeCharacterAsNumber", {QVariant::fromValue(static_cast<signed char>(-3))}, "-3"},
    {"SixSignificantDigits", {1234567.0}, "1.23457e+06"},
    {"Unsigned", {QVariant::fromValue(4000000000u)}, "4000000000"},
    {"Wide", {QVariant::fromValue(qint64(-9000000000))}, "-9000000000"},
    {"OtherObjectDescribed", {QVariant(QByteArray("xy"))}, "xy"},
    {"Empty", {}, ""},
};

class Concat : public IsolatedTest, public ::testing::WithParamInterface<ConcatCase>
{
};

TEST_P(Concat, JoinsWithoutSeparator)
{
    EXPECT_EQ(BXAdditions::bxConcatComponents(GetParam().components), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Components, Concat, ::testing::ValuesIn(kConcats),
                         [](const auto& info) { return std::string(info.param.name); });

struct ComparisonCase
{
    const char* name;
    QString text;
    QString other;
    bool equal;
};

const ComparisonCase kComparisons[] = {
    {"AccentsAndCase", "Élan", "ELAN", true},    {"Ligature", "cœur", "COEUR", true},
    {"DifferentLetters", "Noël", "Noem", false}, {"BothEmpty", "", "", true},
    {"NilReceiver", QString(), "", false},       {"NilOther", "", QString(), false},
};

class AsciiComparison : public IsolatedTest, public ::testing::WithParamInterface<ComparisonCase>
{
};

TEST_P(AsciiComparison, ComparesThePlainForms)
{
    EXPECT_EQ(StringUtil::isAsciiCaseInsensitiveEqualToString(GetParam().text, GetParam().other), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Texts, AsciiComparison, ::testing::ValuesIn(kComparisons),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
