#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <cstring>

namespace {

struct Encoded
{
    const char* name;
    QString text;
    QByteArray bytes;
};

class Utf8BufferTest : public IsolatedTest, public ::testing::WithParamInterface<Encoded>
{
};

TEST_P(Utf8BufferTest, HoldsTheBytesAndAZero)
{
    const Encoded row = GetParam();
    const std::unique_ptr<char[]> buffer = UText::stringToUTF8(row.text);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(QByteArray(buffer.get(), row.bytes.size() + 1), row.bytes + '\0');
    EXPECT_TRUE(console.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8BufferTest,
                         ::testing::Values(Encoded{"Empty", "", ""}, Encoded{"Ascii", "Odovia", "Odovia"},
                                           Encoded{"TwoAndThreeBytes", "é€", "\xC3\xA9\xE2\x82\xAC"},
                                           Encoded{"SurrogatePair", "🚗", "\xF0\x9F\x9A\x97"},
                                           Encoded{"LongerThanASimdBlock", "abcdefghijklmnopé€🚗xyz",
                                                   "abcdefghijklmnop\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97xyz"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refused
{
    const char* name;
    QString text;
    qint64 error;
};

class Utf8RefusalTest : public IsolatedTest, public ::testing::WithParamInterface<Refused>
{
};

TEST_P(Utf8RefusalTest, ReportsTheErrorAndGivesNoBuffer)
{
    const Refused row = GetParam();
    EXPECT_FALSE(UText::stringToUTF8(row.text));
    ASSERT_FALSE(console.isEmpty());
    EXPECT_EQ(console.first(), QStringLiteral("Error %1").arg(row.error));
    // Past the nil text, the text that failed follows the report on the console.
    if (!row.text.isNull()) {
        EXPECT_EQ(console.last(), row.text);
    }
    EXPECT_EQ(dialogs->requests.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8RefusalTest,
                         ::testing::Values(Refused{"Nil", QString(), 16593},
                                           Refused{"LoneHighSurrogate", QString("a") + QChar(0xD83D) + "b", 16594},
                                           Refused{"LoneLowSurrogateAtTheEnd", QString("ab") + QChar(0xDE97), 16594},
                                           Refused{"PairInTheWrongOrder", QString(QChar(0xDE97)) + QChar(0xD83D),
                                                   16594}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
