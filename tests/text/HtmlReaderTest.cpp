#include "text/HtmlReader.h"
#include "support/Isolation.h"

namespace {

struct HtmlDocument
{
    const char* name;
    const char* html;
    const char16_t* text;
};

class HtmlReaderTest : public IsolatedTest, public testing::WithParamInterface<HtmlDocument>
{
};

TEST_P(HtmlReaderTest, ReadsThePlainText)
{
    EXPECT_EQ(htmlReader::plainText(GetParam().html), QString::fromUtf16(GetParam().text));
}

const HtmlDocument kDocuments[] = {
    {"Paragraphs", "<html><body><p>Un</p><p>Deux&nbsp;&amp; trois</p></body></html>", u"Un\nDeux\u00A0& trois"},
    {"LineBreak", "<html><body>Un<br>Deux</body></html>", u"Un\nDeux"},
    {"TableCellsOnLinesOfTheirOwn",
     "<html><body><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table></body></html>", u"a\nb\nc"},
    {"TagsThatOnlyLookLikeTables", "<html><body><tt>t</tt> <thx>u</thx></body></html>", u"t u"},
};

INSTANTIATE_TEST_SUITE_P(Text, HtmlReaderTest, testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

// A ragged table, one wide row and many narrow ones, would be laid out as a full grid of empty cells:
// its text is never longer than the document.
TEST_F(IsolatedTest, HtmlReaderKeepsARaggedTableToItsCells)
{
    QByteArray html = "<html><body><table><tr>" + QByteArray("<td>x").repeated(2000);
    html += QByteArray("<tr><td>y").repeated(2000);
    html += "</table></body></html>";
    const QString text = htmlReader::plainText(html);
    EXPECT_LE(text.size(), html.size());
    EXPECT_EQ(text.count(QLatin1Char('x')), 2000);
    EXPECT_EQ(text.count(QLatin1Char('y')), 2000);
}

} // namespace
