#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

namespace {

struct Shifted
{
    const char* name;
    QString text;
};

class CharacterShiftTest : public IsolatedTest, public ::testing::WithParamInterface<Shifted>
{
};

TEST_P(CharacterShiftTest, DecompressGivesTheTextBack)
{
    const QString text = GetParam().text;
    const QString disguised = UText::compress2(text);
    EXPECT_EQ(disguised.size(), text.size());
    EXPECT_NE(disguised, text);
    EXPECT_EQ(UText::decompress2(disguised), text);
    EXPECT_TRUE(console.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterShiftTest,
    ::testing::Values(Shifted{"OneLetter", "a"}, Shifted{"Sentence", "Le barème 2024, été comme hiver."},
                      Shifted{"SurrogatePair", "Voiture 🚗 électrique"},
                      // Units near the top of 16 bits wrap round on the way there and back.
                      Shifted{"TopUnits", QString(QChar(0xFFFF)) + QChar(0xFFE0) + QChar(0xFFC2) + "z"},
                      Shifted{"EightLong", "12345678"}, Shifted{"NineLong", "123456789"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterShift, EachUnitMovesByItsPlaceAndTheLength)
{
    // n mod 8 = 4: 35, 36, 37, 38, then the same again from the fifth unit for a text of length 12.
    EXPECT_EQ(UText::compress2("AAAA"), QString("defg"));
    EXPECT_EQ(UText::compress2("AAAAAAAAAAAA"), QString("defgdefgdefg"));
    EXPECT_EQ(UText::compress2(QString(QChar(0xFFFF))), QString(QChar(0xFFFF + 32 - 0x10000)));
    EXPECT_EQ(UText::decompress2("dEFG"), QString("A") + QChar('E' - 36) + QChar('F' - 37) + QChar('G' - 38));
}

TEST(CharacterShift, EmptyAndNilGiveEmptyText)
{
    EXPECT_EQ(UText::compress2(""), "");
    EXPECT_FALSE(UText::compress2(QString()).isNull());
    EXPECT_FALSE(UText::decompress2(QString()).isNull());
}

} // namespace
