#include "system/MacRoman.h"
#include "support/Isolation.h"
#include "system/UFile.h"

namespace {

class MacRomanTest : public IsolatedTest
{
};

struct EquivalentCase
{
    const char* name;
    QString text;
    const char* bytes;
};

// Texts that are canonically equivalent to Mac OS Roman text.
const EquivalentCase kEquivalents[] = {
    {"Precomposed", QStringLiteral("été"), "8e 74 8e"},
    {"DecomposedAcute", QStringLiteral("e\u0301te\u0301"), "8e 74 8e"},
    {"DecomposedRingAbove", QStringLiteral("A\u030A"), "81"},
    {"DecomposedCedillaAndDiaeresis", QStringLiteral("c\u0327a\u0308"), "8d 8a"},
    {"OhmSign", QStringLiteral("100 \u2126"), "31 30 30 20 bd"},
    {"AngstromSign", QStringLiteral("\u212B"), "81"},
    {"KelvinSign", QStringLiteral("\u212A"), "4b"},
    {"GreekQuestionMark", QStringLiteral("\u037E"), "3b"},
    {"GreekAnoTeleia", QStringLiteral("\u0387"), "e1"},
};

class MacRomanEquivalent : public MacRomanTest, public ::testing::WithParamInterface<EquivalentCase>
{
};

TEST_P(MacRomanEquivalent, EncodesAsTheComposedText)
{
    const std::optional<QByteArray> bytes = macRoman::encode(GetParam().text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->toHex(' '), GetParam().bytes);
    EXPECT_EQ(macRoman::decode(*bytes), GetParam().text.normalized(QString::NormalizationForm_C));
    EXPECT_EQ(UFile::uncompressDataToString(UFile::compressStringToData(GetParam().text)), macRoman::decode(*bytes));
}

INSTANTIATE_TEST_SUITE_P(System, MacRomanEquivalent, ::testing::ValuesIn(kEquivalents),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char* name;
    QString text;
};

const RefusedCase kRefused[] = {
    // Invisible (default-ignorable) characters, which a converter may skip without a word.
    {"ByteOrderMark", QStringLiteral("\uFEFFA")},
    {"ZeroWidthSpace", QStringLiteral("a\u200Bb")},
    {"ZeroWidthNonJoiner", QStringLiteral("a\u200Cb")},
    {"ZeroWidthJoiner", QStringLiteral("a\u200Db")},
    {"LeftToRightMark", QStringLiteral("a\u200E")},
    {"SoftHyphen", QStringLiteral("co\u00ADop")},
    {"WordJoiner", QStringLiteral("\u2060")},
    {"InvisibleTimes", QStringLiteral("2\u2062x")},
    {"VariationSelector16", QStringLiteral("\u2122\uFE0F")},
    {"CombiningGraphemeJoiner", QStringLiteral("a\u034F")},
    {"ArabicLetterMark", QStringLiteral("\u061C")},
    {"LeftToRightEmbedding", QStringLiteral("\u202Aa")},
    {"RightToLeftEmbedding", QStringLiteral("\u202Ba")},
    {"PopDirectionalFormatting", QStringLiteral("a\u202C")},
    {"LeftToRightOverride", QStringLiteral("\u202Da")},
    {"RightToLeftOverride", QStringLiteral("\u202Ea")},
    {"LeftToRightIsolate", QStringLiteral("\u2066a")},
    {"HangulFiller", QStringLiteral("\u3164")},
    {"TagLatinCapitalA", QStringLiteral("x\U000E0041")},
    {"VariationSelector17", QStringLiteral("e\U000E0100")},
    // Only compatibility equivalents in Mac OS Roman: replacing them would change the text.
    {"SuperscriptTwo", QStringLiteral("m\u00B2")},
    {"VulgarFractionOneHalf", QStringLiteral("\u00BD")},
    {"LigatureFF", QStringLiteral("\uFB00")},
    {"FullwidthCapitalA", QStringLiteral("\uFF21")},
    // Outside Mac OS Roman altogether.
    {"Chinese", QStringLiteral("prix 中")},
    {"Emoji", QStringLiteral("🙂")},
    {"LoneSurrogate", QString(QChar(0xD800))},
};

class MacRomanRefused : public MacRomanTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(MacRomanRefused, GivesNothingRatherThanDroppingACharacter)
{
    EXPECT_FALSE(macRoman::encode(GetParam().text).has_value());
    EXPECT_TRUE(UFile::compressStringToData(GetParam().text).isNull());
}

INSTANTIATE_TEST_SUITE_P(System, MacRomanRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacRomanTest, EveryByteComesBackFromItsCharacter)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, static_cast<char>(byte));
        const QString character = macRoman::decode(one);
        ASSERT_EQ(character.size(), 1) << "byte " << byte;
        EXPECT_EQ(macRoman::encode(character), one) << "byte " << byte;
    }
}

} // namespace
