#include "identifiers/TaxNumber.h"
#include "IdentifierTest.h"

namespace {

const char* const kLengthMessage = "Ce numéro doit comporter 13 chiffres";
const char* const kInvalid = "invalid";

struct TaxRow
{
    const char* name;
    const char* text;
    // Null when the number is valid; kInvalid for the message that quotes the number.
    const char* message;
};

const TaxRow kTaxNumbers[] = {
    {"Valid", "1234567890066", nullptr},
    {"ValidGroupedAndPadded", " 12 34 567 890 066 ", nullptr},
    {"ValidFirstDigitZero", "0123456789211", nullptr},
    {"ValidFirstDigitThree", "3123456789460", nullptr},
    // Only a number and a key both zero are refused: 511 modulo 511 is 0.
    {"ValidKeyZero", "0000000511000", nullptr},
    {"FirstDigitFour", "4234567890066", kInvalid},
    {"AllZeros", "0000000000000", kInvalid},
    {"WrongKey", "1234567890067", kInvalid},
    {"KeyOfAnotherNumber", "12 34 567 890 123", kInvalid},
    {"Letters", "12345678900AB", kInvalid},
    {"PercentSign", "12%4567890066", kInvalid},
    {"TwelveDigits", "123456789006", kLengthMessage},
    {"FourteenDigits", "12345678900660", kLengthMessage},
    {"Empty", "", kLengthMessage},
    {"ThirteenSpaces", "             ", kLengthMessage},
    // Only the space is ignored; other white space counts.
    {"Tab", "1234567890\t066", kLengthMessage},
    {"NoBreakSpace", "1234567890\u00a0066", kLengthMessage},
};

class TaxNumbers : public IdentifierTest, public ::testing::WithParamInterface<TaxRow>
{
};

TEST_P(TaxNumbers, AcceptOrShowTheFrenchAlert)
{
    const TaxRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const bool valid = row.message == nullptr;

    EXPECT_EQ(StringUtil::checkSPIAndDisplayError(text, false), valid);
    EXPECT_TRUE(alerts().isEmpty());

    EXPECT_EQ(StringUtil::checkSPIAndDisplayError(text, true), valid);
    const QList<Alert> shown = alerts();
    if (valid) {
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Numéro fiscal erroné"));
    const QString expected =
        row.message == kInvalid
            ? QStringLiteral("Le numéro '%1' ne correspond pas à un numéro fiscal correct.").arg(text)
            : QString::fromUtf8(row.message);
    EXPECT_EQ(shown[0].message, expected);
    EXPECT_EQ(shown[0].buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(Numbers, TaxNumbers, ::testing::ValuesIn(kTaxNumbers), rowName<TaxRow>);

TEST_F(IdentifierTest, TaxNumbersMadeByPythonPassAndAnyOtherKeyFails)
{
    const QStringList lines = python(QStringLiteral(R"(
import random
random.seed(2024)
for _ in range(60):
    number = random.randrange(1, 4 * 10**9)
    key = number % 511
    wrong = (key + random.randrange(1, 1000)) % 1000
    print('%010d%03d %010d%03d' % (number, key, number, wrong))
)"));
    ASSERT_EQ(lines.size(), 60);
    for (const QString& line : lines) {
        const QStringList pair = line.split(u' ');
        EXPECT_TRUE(StringUtil::checkSPIAndDisplayError(pair[0], false)) << pair[0].toStdString();
        EXPECT_FALSE(StringUtil::checkSPIAndDisplayError(pair[1], false)) << pair[1].toStdString();
    }
}

TEST_F(IdentifierTest, TaxNumberSelfTestFindsTheCheckRight)
{
    StringUtil::bvTestsSPI();
    EXPECT_TRUE(console.isEmpty()) << console.join(u'\n').toStdString();
    EXPECT_TRUE(alerts().isEmpty());
}

struct ExpectationRow
{
    const char* name;
    const char* text;
    bool resultShouldBeOK;
    bool logged;
};

const ExpectationRow kExpectations[] = {
    {"ValidExpectedValid", "1234567890066", true, false},
    {"ValidExpectedInvalid", "1234567890066", false, true},
    {"InvalidExpectedInvalid", "1234567890067", false, false},
    {"InvalidExpectedValid", "1234567890067", true, true},
};

class TaxNumberExpectation : public IdentifierTest, public ::testing::WithParamInterface<ExpectationRow>
{
};

TEST_P(TaxNumberExpectation, LogsOnlyADisagreement)
{
    const ExpectationRow& row = GetParam();
    StringUtil::_checkSPI(QString::fromUtf8(row.text), row.resultShouldBeOK);
    const QStringList expected =
        row.logged ? QStringList{QStringLiteral("bvTestsSPI: invalid with [%1]").arg(row.text)} : QStringList{};
    EXPECT_EQ(console, expected);
    EXPECT_TRUE(alerts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxNumberExpectation, ::testing::ValuesIn(kExpectations), rowName<ExpectationRow>);

} // namespace
