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

} // namespace
