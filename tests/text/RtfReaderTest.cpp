#include "text/RtfReader.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

namespace {

struct Rtf
{
    const char* name;
    QByteArray document;
    QString text;
};

class RtfReaderTest : public IsolatedTest, public ::testing::WithParamInterface<Rtf>
{
};

TEST_P(RtfReaderTest, KeepsThePlainText)
{
    const Rtf row = GetParam();
    const std::optional<QString> text = rtfReader::plainText(row.document);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfReaderTest,
    ::testing::Values(Rtf{"Plain", "{\\rtf1\\ansi Hello}", "Hello"},
                      Rtf{"LeadingWhiteSpace", "\r\n {\\rtf1 Hello}", "Hello"},
                      Rtf{"ParagraphsAndLines", "{\\rtf1 a\\par b\\line c\\\nd\\tab e}", "a\nb\nc\nd\te"},
                      Rtf{"SourceLineEndsAreNotText", "{\\rtf1 a\r\nb}", "ab"},
                      Rtf{"SpaceAfterAWordIsItsEnd", "{\\rtf1 \\b bold\\b0  two}", "bold two"},
                      Rtf{"TablesAndStyles",
                          "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red1\\green2\\blue3;}"
                          "{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}{\\author A}}kept}",
                          "kept"},
                      Rtf{"StarredDestination", "{\\rtf1{\\*\\generator Writer;}{\\*\\unknown{nested}}x}", "x"},
                      Rtf{"NestedGroupsKeepTheirText", "{\\rtf1 a{\\i b{\\b c}}d}", "abcd"},
                      Rtf{"EscapedCharacters", "{\\rtf1 \\{\\}\\\\}", "{}\\"},
                      Rtf{"HexEscapeInTheDefaultCodePage", "{\\rtf1\\ansi Bar\\'e8me \\'80}", "Barème €"},
                      Rtf{"HexEscapeInCyrillic", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "При"},
                      Rtf{"HexEscapeInMacRoman", "{\\rtf1\\mac \\'8e}", "é"},
                      Rtf{"MultiByteCodePage", "{\\rtf1\\ansicpg932 \\'82\\'a0}", "あ"},
                      Rtf{"UnicodeSkipsOneFallback", "{\\rtf1 \\u8364?12}", "€12"},
                      Rtf{"UnicodeSkipsAHexFallback", "{\\rtf1 \\u233\\'e9t\\'e9}", "été"},
                      Rtf{"UnicodeSkipCountOfTwo", "{\\rtf1\\uc2 \\u8364 EUx}", "€x"},
                      Rtf{"UnicodeSkipCountOfZero", "{\\rtf1\\uc0 \\u8364 x}", "€x"},
                      Rtf{"SkipCountIsTheGroups", "{\\rtf1{\\uc3 \\u8364 abcd}\\u8364 ef}", "€d€f"},
                      Rtf{"SkipStopsAtABrace", "{\\rtf1\\uc4 {\\u8364 a}bc}", "€bc"},
                      Rtf{"NegativeUnicode", "{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7))},
                      Rtf{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8553?}", "🚗"},
                      Rtf{"NamedPunctuation", "{\\rtf1 \\ldblquote a\\rdblquote\\~\\emdash\\_b}", "“a”\u00a0—\u2011b"},
                      Rtf{"BinaryDataIsSkipped", "{\\rtf1 a{\\*\\blip\\bin4 {}\\}}b}", "ab"},
                      Rtf{"BinaryLengthPastTheEnd", "{\\rtf1 a\\bin99 xyz", "a"},
                      Rtf{"CutShort", "{\\rtf1 abc\\par de", "abc\nde"},
                      Rtf{"TextAfterTheDocument", "{\\rtf1 in}out", "in"},
                      Rtf{"LongUnknownWord", "{\\rtf1 \\" + QByteArray(40, 'a') + " x}", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, OnlyRtfIsRead)
{
    EXPECT_FALSE(rtfReader::plainText("Hello"));
    EXPECT_FALSE(rtfReader::plainText("{\\rt1 Hello}"));
    EXPECT_FALSE(rtfReader::plainText(""));
}

// Each group takes room on the reader's stack, so nesting is bounded rather than followed.
TEST(RtfReader, NestingIsBounded)
{
    const auto nested = [](int depth) {
        return "{\\rtf1 " + QByteArray(depth - 1, '{') + "x" + QByteArray(depth, '}');
    };
    EXPECT_EQ(rtfReader::plainText(nested(rtfReader::kMaxDepth)), QString("x"));
    EXPECT_FALSE(rtfReader::plainText(nested(rtfReader::kMaxDepth + 1)));
    EXPECT_FALSE(rtfReader::plainText(nested(1000000)));
}

} // namespace
