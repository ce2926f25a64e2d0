#include "strings/TextAssembly.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

struct RepeatedCase
{
    const char* name;
    char character;
    qint64 count;
    std::u16string_view expected;
};

const RepeatedCase kRepeated[] = {
    {"None", '-', 0, u""sv},
    {"NegativeCount", '-', -3, u""sv},
    {"One", 'x', 1, u"x"sv},
    {"Dashes", '-', 5, u"-----"sv},
    {"MacRomanEAcute", '\x8e', 3, u"\u00e9\u00e9\u00e9"sv},
    {"MacRomanApple", '\xf0', 1, u"\uf8ff"sv},
    {"Nul", '\0', 2, u"\0\0"sv},
};

class StringWithChar : public IsolatedTest, public ::testing::WithParamInterface<RepeatedCase>
{
};

TEST_P(StringWithChar, RepeatsTheMacRomanCharacter)
{
    const QString result = StringUtil::stringWithChar(GetParam().character, GetParam().count);
    EXPECT_EQ(result, textOf(GetParam().expected));
    EXPECT_FALSE(result.isNull());
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Characters, StringWithChar, ::testing::ValuesIn(kRepeated), rowName<RepeatedCase>);

class StringWithCharBeyondMemory : public IsolatedTest
{
};

TEST_F(StringWithCharBeyondMemory, Reports945)
{
    const QString result = StringUtil::stringWithChar('x', qint64(1) << 62);
    EXPECT_EQ(result, QString(""));
    EXPECT_FALSE(result.isNull());
    EXPECT_TRUE(console.contains("Error 945"));
    EXPECT_EQ(dialogs->requests.size(), 1);
}

TEST_F(StringWithCharBeyondMemory, TenMegabytesAreNoTrouble)
{
    EXPECT_EQ(StringUtil::stringWithChar(' ', 10'000'000).size(), 10'000'000);
    EXPECT_TRUE(console.isEmpty());
}

struct ArrayCase
{
    const char* name;
    QVariantList array;
    std::u16string_view expected;
};

const ArrayCase kArrays[] = {
    {"Empty", {}, u""sv},
    {"One", {QStringLiteral("a")}, u"a."sv},
    {"Three", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, u"a, b, c."sv},
    {"Numbers", {1, 2.5, qint64(-3)}, u"1, 2.5, -3."sv},
    {"NilElement", {QStringLiteral("a"), QVariant()}, u"a, (null)."sv},
};

class StringWithArray : public IsolatedTest, public ::testing::WithParamInterface<ArrayCase>
{
};

TEST_P(StringWithArray, JoinsWithTheSeparatorThenTheEnd)
{
    const QString joined = StringUtil::stringWithArray(GetParam().array, QStringLiteral(", "), QStringLiteral("."));
    EXPECT_EQ(joined, textOf(GetParam().expected));
    EXPECT_FALSE(joined.isNull());
}

INSTANTIATE_TEST_SUITE_P(Arrays, StringWithArray, ::testing::ValuesIn(kArrays), rowName<ArrayCase>);

struct RowsCase
{
    const char* name;
    QList<QVariantList> rows;
    std::u16string_view expected;
};

const RowsCase kRows[] = {
    {"NoRow", {}, u""sv},
    {"RowThenEmptyRow", {{QStringLiteral("a"), QStringLiteral("b")}, {}}, u"a;b\n\n"sv},
    {"OneField", {{QStringLiteral("a")}}, u"a\n"sv},
    {"EmptyFields", {{QString(""), QString("")}}, u";\n"sv},
    {"Values", {{1, 2.5}, {true}}, u"1;2.5\ntrue\n"sv},
};

class ArrayToString : public IsolatedTest, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(ArrayToString, EndsEveryRowWithTheLineSeparator)
{
    const QString joined = StringUtil::arrayToString(GetParam().rows, QStringLiteral(";"), QStringLiteral("\n"));
    EXPECT_EQ(joined, textOf(GetParam().expected));
    EXPECT_FALSE(joined.isNull());
}

INSTANTIATE_TEST_SUITE_P(Rows, ArrayToString, ::testing::ValuesIn(kRows), rowName<RowsCase>);

} // namespace
