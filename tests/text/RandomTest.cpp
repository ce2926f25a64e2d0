#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QSet>

#include <functional>

namespace {

constexpr int kDraws = 20000;

QSet<char> drawnCharacters(const std::function<char()>& draw)
{
    QSet<char> drawn;
    for (int i = 0; i < kDraws; ++i)
        drawn.insert(draw());
    return drawn;
}

QSet<char> charactersFrom(char first, char last, const QByteArray& excluded = {})
{
    QSet<char> characters;
    for (char character = first; character <= last; ++character) {
        if (!excluded.contains(character))
            characters.insert(character);
    }
    return characters;
}

class RandomTest : public IsolatedTest
{
};

// Over many draws every character of the alphabet comes up (for 86 characters, one missing from
// 20,000 draws has a chance below 1e-100), and none outside it.
TEST_F(RandomTest, CharactersCoverTheirAlphabetAndNothingElse)
{
    const QSet<char> symbols = charactersFrom('!', '}', QByteArray("\"%'\\^`|"));
    ASSERT_EQ(symbols.size(), 86);
    EXPECT_EQ(drawnCharacters(&UText::randomCharacter), symbols);
    EXPECT_EQ(drawnCharacters(&UText::randomLetter), charactersFrom('a', 'z'));
}

TEST_F(RandomTest, StringsHaveTheLengthAskedForAndTheirAlphabet)
{
    const QSet<char> symbols = charactersFrom('!', '}', QByteArray("\"%'\\^`|"));
    const QString text = UText::randomStringWithLength(5000);
    ASSERT_EQ(text.size(), 5000);
    for (const QChar character : text)
        EXPECT_TRUE(symbols.contains(char(character.unicode()))) << int(character.unicode());
    const QString letters = UText::randomStringAZWithLength(5000);
    ASSERT_EQ(letters.size(), 5000);
    for (const QChar character : letters)
        EXPECT_TRUE(character >= u'a' && character <= u'z') << int(character.unicode());

    EXPECT_EQ(UText::randomStringWithLength(0), "");
    EXPECT_FALSE(UText::randomStringWithLength(0).isNull());
    EXPECT_EQ(UText::randomStringAZWithLength(0), "");
    EXPECT_NE(UText::randomStringWithLength(32), UText::randomStringWithLength(32));
}

struct Range
{
    const char* name;
    quint32 low;
    quint32 high;
};

class RandomBetweenTest : public IsolatedTest, public ::testing::WithParamInterface<Range>
{
};

// low + random mod (high - low + 1): every number of the range comes up, none outside, and no sum
// wraps past the top of 32 bits.
TEST_P(RandomBetweenTest, DrawsEveryNumberOfTheRangeAndNoOther)
{
    const Range range = GetParam();
    QSet<quint32> drawn;
    for (int i = 0; i < kDraws; ++i) {
        const quint32 number = UText::randomBetween(range.low, range.high);
        ASSERT_GE(number, range.low);
        ASSERT_LE(number, range.high);
        drawn.insert(number);
    }
    EXPECT_EQ(drawn.size(), qsizetype(range.high - range.low + 1));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomBetweenTest,
                         ::testing::Values(Range{"OneNumber", 7, 7}, Range{"Letters", 'a', 'z'},
                                           Range{"FromZero", 0, 9},
                                           Range{"TopOfThirtyTwoBits", 0xFFFFFFF0u, 0xFFFFFFFFu}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range's size, 2^32, does not fit in 32 bits: it must not become a division by zero.
TEST_F(RandomTest, TheWholeThirtyTwoBitRangeGivesAnyNumber)
{
    QSet<quint32> drawn;
    for (int i = 0; i < 100; ++i)
        drawn.insert(UText::randomBetween(0, 0xFFFFFFFFu));
    EXPECT_GT(drawn.size(), 90);
}

class RandomDataTest : public IsolatedTest, public ::testing::WithParamInterface<quint32>
{
};

// 40 MiB is more than one call of the system's generator gives: its end must be filled too.
TEST_P(RandomDataTest, FillsEveryByteAskedFor)
{
    const quint32 length = GetParam();
    const QByteArray data = UText::randomDataWithLength(length);
    ASSERT_EQ(data.size(), qsizetype(length));
    const QByteArray tail = data.right(std::min<qsizetype>(length, 64));
    if (length >= 16) {
        EXPECT_NE(tail, QByteArray(tail.size(), '\0'));
    }
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, RandomDataTest, ::testing::Values(1u, 16u, 4096u, 40u << 20),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(RandomTest, NoRandomDataIsError547)
{
    EXPECT_TRUE(UText::randomDataWithLength(0).isNull());
    EXPECT_TRUE(console.contains("Error 547")) << console.join('\n').toStdString();
    EXPECT_EQ(dialogs->requests.size(), 1);
    EXPECT_NE(UText::randomDataWithLength(32), UText::randomDataWithLength(32));
}

} // namespace
