/*
 * Checks StringUtil::checkNAFDisplayError on NAF codes, running each twice, first silent and then
 * asking for the alert, and expects the same answer both times with at most one localized alert.
 */
#include "identifiers/Naf.h"
#include "IdentifierTest.h"
#include "text/UText.h"

namespace {

struct NafRow
{
    const char* name;
    const char* text;
    bool valid;
};

// Accepted: four ASCII digits then one ASCII letter of either case, or empty text; dots, spaces,
// extra or missing characters, accented letters and digits of other scripts are refused.
const NafRow kNafCodes[] = {
    {"UpperLetter", "6201Z", true},        {"LowerLetter", "6201z", true},           {"Empty", "", true},
    {"PrintedWithADot", "62.01Z", false},  {"LetterAmongTheDigits", "620AZ", false}, {"NoLetter", "6201", false},
    {"FiveDigits", "62015", false},        {"TwoLetters", "6201ZZ", false},          {"AccentedLetter", "6201É", false},
    {"ArabicIndicDigits", "٦٢٠١Z", false}, {"TrailingSpace", "6201Z ", false},
};

class NafCodes : public IdentifierTest, public ::testing::WithParamInterface<NafRow>
{
};

TEST_P(NafCodes, AcceptOrShowTheAlert)
{
    const NafRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);

    // Without the flag no alert may appear, even for a refused code.
    EXPECT_EQ(StringUtil::checkNAFDisplayError(text, false), row.valid);
    EXPECT_TRUE(alerts().isEmpty());

    EXPECT_EQ(StringUtil::checkNAFDisplayError(text, true), row.valid);
    const QList<Alert> shown = alerts();
    if (row.valid) {
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, UText::localizedString(QStringLiteral("kErreurNaf1")));
    EXPECT_EQ(shown[0].message, UText::localizedString(QStringLiteral("kErreurNaf2")));
    EXPECT_NE(shown[0].title, QStringLiteral("kErreurNaf1")) << "no French text";
    EXPECT_NE(shown[0].message, QStringLiteral("kErreurNaf2")) << "no French text";
    EXPECT_EQ(shown[0].buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(Codes, NafCodes, ::testing::ValuesIn(kNafCodes), rowName<NafRow>);

} // namespace
