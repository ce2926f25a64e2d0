/*
 * Checks the company number validators: the Luhn sum behind SIREN and SIRET, the strict and
 * postcode-bound variants, and the alerts each shows only when asked. Small factories turn each
 * validator into a Check taking the text and a display flag. Where a validator needs a postcode,
 * the factory binds it, so one parameter table drives them all. Python, seeded, builds keyed
 * numbers of both lengths to confirm that every single-digit miscopy breaks the key. A last test
 * feeds digits of another script to follow the internal error path.
 */
#include "identifiers/CompanyNumbers.h"
#include "IdentifierTest.h"
#include "text/UText.h"

#include <functional>

namespace {

using Check = std::function<bool(const QString& text, bool displayError)>;

Check strictSiren()
{
    // The strict checks take no postcode, so the function converts to a Check directly.
    return StringUtil::checkStrictSIRENDisplayError;
}
Check strictSiret()
{
    return StringUtil::checkStrictSIRETDisplayError;
}
Check siren(const char* postCode)
{
    // Captures the pointer, not the text, so it must outlive the Check; the table passes string
    // literals or nullptr.
    return [postCode](const QString& text, bool displayError) {
        return StringUtil::checkSIRENDisplayError(text, displayError, QString::fromUtf8(postCode));
    };
}
Check siret1(const char* postCode)
{
    return [postCode](const QString& text, bool displayError) {
        return StringUtil::checkSIRET1DisplayError(text, displayError, QString::fromUtf8(postCode));
    };
}
Check siret(const char* postCode)
{
    return [postCode](const QString& text, bool displayError) {
        return StringUtil::checkSIRETDisplayError(text, displayError, QString::fromUtf8(postCode));
    };
}

struct LuhnRow
{
    const char* name;
    const char* text;
    bool passes;
};

// From the right, every second digit is doubled and replaced by the sum of its digits: in 18, 8
// stays and 1 becomes 2, 10 in all, a multiple of 10, so it passes; 49 gives 9 + 8 = 17 and fails;
// empty text and 0 sum to 0 and pass.
const LuhnRow kLuhn[] = {
    {"Siren", "123456782", true},
    {"SirenWrongKey", "123456789", false},
    {"Siret", "12345678200002", true},
    {"Empty", "", true},
    {"Zero", "0", true},
    {"OneDoubled", "18", true},
    // 5 doubled is 10, whose digits add up to 1.
    {"FiveDoubled", "59", true},
    {"FourDoubled", "49", false},
    {"Letter", "12345678A", false},
    {"Sign", "-18", false},
};

class Luhn : public IdentifierTest, public ::testing::WithParamInterface<LuhnRow>
{
};

TEST_P(Luhn, SumsTheDigitsWithEverySecondOneDoubled)
{
    // Computing the sum must never write to the console, whether it passes or fails.
    EXPECT_EQ(StringUtil::check1_2(QString::fromUtf8(GetParam().text)), GetParam().passes);
    EXPECT_TRUE(console.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, Luhn, ::testing::ValuesIn(kLuhn), rowName<LuhnRow>);

// A number's key checked, then every one of its digits miscopied: the Luhn key catches each.
TEST_F(IdentifierTest, LuhnNumbersMadeByPythonPassAndEveryMiscopiedDigitFails)
{
    // key_of doubles the body's digits at even positions from its right end, which become every
    // second digit once the key is appended: body 1 doubles to 2, so the key is 8 and the number
    // 18. The fixed seed gives the same 80 numbers on every run.
    const QStringList numbers = python(QStringLiteral(R"(
import random
random.seed(1981)
def key_of(body):
    # The key digit that makes the whole pass: digits of every second one from the right, doubled.
    total = 0
    for i, c in enumerate(reversed(body)):
        d = int(c)
        total += sum(int(x) for x in str(2 * d)) if i % 2 == 0 else d
    return str((10 - total % 10) % 10)
for length in (9, 14):
    for _ in range(40):
        body = ''.join(random.choice('0123456789') for _ in range(length - 1))
        print(body + key_of(body))
)"));
    ASSERT_EQ(numbers.size(), 80);
    for (const QString& number : numbers) {
        EXPECT_TRUE(StringUtil::check1_2(number)) << number.toStdString();
        // Nine digits is a SIREN and fourteen a SIRET, the two lengths the script makes.
        const Check strict = number.size() == 9 ? strictSiren() : strictSiret();
        EXPECT_TRUE(strict(number, true)) << number.toStdString();
        for (qsizetype i = 0; i < number.size(); ++i) {
            QString miscopied = number;
            // Adds one to the digit, wrapping 9 to 0, so the digit always changes; doubling and
            // summing maps distinct digits to distinct values mod 10, so every change must fail.
            miscopied[i] = QChar(u'0' + (number[i].unicode() - u'0' + 1) % 10);
            EXPECT_FALSE(StringUtil::check1_2(miscopied)) << miscopied.toStdString();
        }
    }
    EXPECT_TRUE(alerts().isEmpty());
}

struct AlertRow
{
    const char* name;
    Check check;
    const char* text;
    bool accepted;
    // Null when accepted, in which case the test expects no alert and reads neither key.
    const char* titleKey = nullptr;
    const char* messageKey = nullptr;
    // The length the message names, for the messages that are formats.
    qint64 length = 0;
};

// Strict checks refuse empty text with the length message, while the postcode-bound ones accept
// it; with the postcodes of the Noumea and Papeete rows even letters, and a wrong SIREN inside a
// SIRET, pass.
const AlertRow kAlerts[] = {
    {"StrictSirenValid", strictSiren(), "123456782", true},
    {"StrictSirenWrongKey", strictSiren(), "123456789", false, "kErreurSIRENTitre", "kSIRENETError"},
    {"StrictSirenEightDigits", strictSiren(), "12345678", false, "kErreurSIRENTitre", "kErreurSIRENETNbreChiffres", 9},
    {"StrictSirenEmpty", strictSiren(), "", false, "kErreurSIRENTitre", "kErreurSIRENETNbreChiffres", 9},
    {"StrictSirenLetter", strictSiren(), "12345678A", false, "kErreurSIRENTitre", "kSIRENETNonNumeric", 9},
    {"StrictSirenSpaced", strictSiren(), "123 456 7", false, "kErreurSIRENTitre", "kSIRENETNonNumeric", 9},
    {"StrictSiretValid", strictSiret(), "12345678200002", true},
    {"StrictSiretWrongKey", strictSiret(), "12345678200003", false, "kErreurSIRETTitre", "kSIRENETError"},
    {"StrictSiretThirteenDigits", strictSiret(), "1234567820000", false, "kErreurSIRETTitre",
     "kErreurSIRETNbreChiffres"},
    {"StrictSiretLetter", strictSiret(), "1234567820000A", false, "kErreurSIRETTitre", "kSIRENETNonNumeric"},
    {"SirenParisEmpty", siren("75001"), "", true},
    {"SirenParisLetters", siren("75001"), "abc", false, "kErreurSIRENTitre", "kErreurSIRENETNbreChiffres", 9},
    {"SirenParisValid", siren("75001"), "123456782", true},
    {"SirenNoumeaLetters", siren("98800"), "abc", true},
    {"SirenPapeeteLetters", siren("98714"), "abc", true},
    {"SirenPostCodeNine", siren("9"), "abc", false, "kErreurSIRENTitre", "kErreurSIRENETNbreChiffres", 9},
    {"SirenNoPostCode", siren(nullptr), "123456789", false, "kErreurSIRENTitre", "kSIRENETError"},
    {"Siret1ParisEmpty", siret1("75001"), "", true},
    {"Siret1ParisLetters", siret1("75001"), "abc", false, "kErreurSIRETTitre", "kErreurSIRETNbreChiffres"},
    {"Siret1NoumeaLetters", siret1("98800"), "abc", true},
    {"Siret1PapeeteLetters", siret1("98714"), "abc", true},
    // Only the whole number's key is checked here.
    {"Siret1ParisWrongSiren", siret1("75001"), "12345678900007", true},
    {"SiretParisEmpty", siret("75001"), "", true},
    {"SiretParisValid", siret("75001"), "12345678200002", true},
    {"SiretParisLetters", siret("75001"), "abc", false, "kErreurSIRETTitre", "kErreurSIRETNbreChiffres"},
    {"SiretParisWrongKey", siret("75001"), "12345678200003", false, "kErreurSIRETTitre", "kSIRENETError"},
    // The whole number passes its key, the SIREN in it does not.
    {"SiretParisWrongSiren", siret("75001"), "12345678900007", false, "kErreurSIRENTitre", "kSIRENETError"},
    {"SiretNoumeaLetters", siret("98800"), "abc", true},
    {"SiretPapeeteWrongSiren", siret("98714"), "12345678900007", true},
};

class CompanyNumberAlerts : public IdentifierTest, public ::testing::WithParamInterface<AlertRow>
{
};

TEST_P(CompanyNumberAlerts, ShowOneAlertOnlyWhenAskedAndRejected)
{
    const AlertRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);

    EXPECT_EQ(row.check(text, false), row.accepted);
    EXPECT_TRUE(alerts().isEmpty());

    // The answer must not depend on the flag; the flag only decides whether an alert is shown.
    EXPECT_EQ(row.check(text, true), row.accepted);
    const QList<Alert> shown = alerts();
    if (row.accepted) {
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    const QString messageKey = QString::fromUtf8(row.messageKey);
    // A key that localizes to itself has no translation, which would make the comparisons below
    // meaningless.
    ASSERT_NE(UText::localizedString(messageKey), messageKey) << "no French text";
    EXPECT_EQ(shown[0].title, UText::localizedString(QString::fromUtf8(row.titleKey)));
    EXPECT_NE(shown[0].title, QString::fromUtf8(row.titleKey)) << "no French text";
    // Format messages are filled with the row's length, e.g. 9 for a SIREN of the wrong length;
    // the others are shown as localized.
    const QString expected = row.length ? UText::locString(messageKey, row.length) : UText::localizedString(messageKey);
    EXPECT_EQ(shown[0].message, expected);
    // A text shown formatted, or not, never shows a directive.
    if (UText::localizedString(messageKey).contains(QStringLiteral("%ld"))) {
        EXPECT_TRUE(shown[0].message.contains(QString::number(row.length)));
    }
    EXPECT_FALSE(shown[0].message.contains(u'%'));
    EXPECT_EQ(shown[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(console.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Checks, CompanyNumberAlerts, ::testing::ValuesIn(kAlerts), rowName<AlertRow>);

// Digits of another script are digits, but the key is computed on Mac OS Roman bytes, which they have
// none of: an internal error, reported whatever the caller asked to show, then the key's alert.
TEST_F(IdentifierTest, DigitsOfAnotherScriptAreAnInternalErrorThenAWrongKey)
{
    const QString arabicIndic = QStringLiteral("١٢٣٤٥٦٧٨٢");
    // Even with display off the internal error is logged and shown as an Alert, so the test reads
    // the requests directly rather than through alerts(), which expects legacy panels only.
    EXPECT_FALSE(StringUtil::checkStrictSIRENDisplayError(arabicIndic, false));
    ASSERT_FALSE(console.isEmpty());
    EXPECT_EQ(console.first(), QStringLiteral("Error 15089"));
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].kind, platform::DialogKind::Alert);
    EXPECT_TRUE((dialogs->requests[0].messageText + dialogs->requests[0].informativeText).contains(u"15089"));

    // Cleared so the second run counts from zero: the internal error again as request 0, then the
    // key's legacy panel as request 1.
    dialogs->requests.clear();
    EXPECT_FALSE(StringUtil::checkStrictSIRENDisplayError(arabicIndic, true));
    ASSERT_EQ(dialogs->requests.size(), 2);
    EXPECT_EQ(dialogs->requests[1].kind, platform::DialogKind::LegacyPanel);
    EXPECT_EQ(dialogs->requests[1].informativeText, UText::localizedString(QStringLiteral("kSIRENETError")));
}

} // namespace
