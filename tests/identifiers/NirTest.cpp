/*
 * Checks StringUtil's NIR functions: checkNIR's code for the first failing rule, checkKeyNIR on
 * the two key digits, the alert checkNIRDisplayError shows for each code, and isEqualNIR13's
 * comparison. Tables pin each code with one number that differs in a single field from one that
 * passes. Python, seeded, builds 200 numbers for people born in mainland France, Corsica, overseas
 * and abroad, each with its right key and a wrong one. These check the key rule against an
 * implementation written apart from the code under test.
 */
#include "identifiers/Nir.h"
#include "IdentifierTest.h"
#include "text/UText.h"

namespace {

struct NirRow
{
    const char* name;
    const char* text;
    qint64 code;
};

// Zero means accepted: empty, six and seven characters give 0, as does a dash at index 5 at
// lengths ten and fifteen, while ten or fourteen plain characters give 1. These rows accept months
// 20, 30, 42, 50 and 99 and reject 00, 13, 21 and 43; department 20 passes only for births 1926 to
// 1975, 2A and 2B only from 1976.
const NirRow kNumbers[] = {
    {"Empty", "", 0},
    {"SixCharacters", "185057", 0},
    {"SevenCharacters", "1850575", 0},
    {"MaskedAfterTheMonth", "12345-7890", 0},
    {"MaskedFifteenLong", "18505-751234567", 0},
    {"TenCharacters", "1850575123", 1},
    {"FourteenCharacters", "18505751234567", 1},
    {"ThirteenEndingInSixNines", "1850575999999", 11},
    {"ThirteenEndingInTwelveNines", "1999999999999", 0},
    {"FifteenEndingInEightNines", "185057599999999", 12},
    {"SexThree", "3850575123456", 2},
    {"SexZero", "0850575123456", 2},
    // Its low byte is "1"; the digit test refuses it.
    {"SexDotlessI", "\u0131850575123456", 3},
    {"LetterInTheYear", "1A50575123456", 3},
    {"LetterInTheCommune", "1850575A23456", 3},
    {"LowerCaseCorsica", "185052a123456", 3},
    {"Department2C", "185052C123456", 3},
    {"Corsica20Born1985", "1850520123456", 4},
    {"Corsica20Born1970", "1700520123456", 0},
    {"Corsica20Born1926", "1260520123456", 0},
    {"Corsica20Born1925", "1250520123456", 4},
    {"Corsica2ABorn1970", "170052A12345633", 4},
    {"Corsica2BBorn1975", "175052B123456", 4},
    {"Corsica2BBorn1976", "176052B123456", 0},
    {"Department96Born1970", "1700596123456", 5},
    {"Department96Born1950", "1500596123456", 0},
    {"Department00", "1850500123456", 10},
    {"Commune000", "1850575000456", 7},
    {"Registration000", "1850575123000", 8},
    {"Placeholder", "1111111111111", 9},
    {"Month13", "1851375123456", 6},
    {"Month00", "1850075123456", 6},
    {"Month20", "1852075123456", 0},
    {"Month21", "1852175123456", 6},
    {"Month30", "1853075123456", 0},
    {"Month42", "1854275123456", 0},
    {"Month43", "1854375123456", 6},
    {"Month50", "1855075123456", 0},
    {"Month99", "1859975123456", 0},
    {"KeyRight", "185057512345673", 0},
    {"KeyWrong", "185057512345674", 24},
    {"KeyZeroZero", "185057512345600", 24},
    {"Corsica2AKeyRight", "185052A12345633", 0},
    // The same digits in 2B weigh one less: the key of 2A no longer fits.
    {"Corsica2BWithTheKeyOf2A", "185052B12345633", 24},
    {"KeyWrongOnSixNines", "185057512999999", 25},
    {"KeyWithLetters", "1850575123456AB", 23},
    {"KeyWithAForeignLetter", "1850575123456X1", 22},
};

class NirNumbers : public IdentifierTest, public ::testing::WithParamInterface<NirRow>
{
};

TEST_P(NirNumbers, AnswerTheFirstReasonFound)
{
    // Each row breaks one rule of a number that otherwise passes, so the code names that rule.
    EXPECT_EQ(StringUtil::checkNIR(QString::fromUtf8(GetParam().text)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Texts, NirNumbers, ::testing::ValuesIn(kNumbers), rowName<NirRow>);

// checkKeyNIR wants fifteen characters and gives 21 otherwise; a lowercase Corsican letter or a
// space gives 22, a letter outside the Corsican position 23, a wrong key 24, or 25 when the number
// ends in six nines.
const NirRow kKeys[] = {
    {"Thirteen", "1850575123456", 21},
    {"Empty", "", 21},
    {"Right", "185057512345673", 0},
    {"Wrong", "185057512345674", 24},
    {"LowerCaseCorsica", "185052a12345633", 22},
    {"Space", "18505751234567 ", 22},
    {"LetterBeforeTheDepartment", "1A5052012345633", 23},
    {"TwoCorsicanLetters", "185052AB2345633", 23},
    {"WrongOnSixNines", "185057512999999", 25},
};

class NirKeys : public IdentifierTest, public ::testing::WithParamInterface<NirRow>
{
};

TEST_P(NirKeys, AreNinetySevenMinusTheNumberModuloNinetySeven)
{
    EXPECT_EQ(StringUtil::checkKeyNIR(QString::fromUtf8(GetParam().text)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Texts, NirKeys, ::testing::ValuesIn(kKeys), rowName<NirRow>);

// Numbers of people born in mainland France, in Corsica before and after its split, overseas (97
// and the third digit of the department, then a two-digit commune) and abroad (99 and a country).
TEST_F(IdentifierTest, NirNumbersKeyedByPythonPassAndEveryOtherKeyFails)
{
    // Keys are 97 minus the number mod 97, so they run from 01 to 97; each line holds the keyed
    // number and, after a space, the same number with the key plus 1 to 96 modulo 100, which never
    // equals the right key.
    const QStringList lines = python(QStringLiteral(R"(
import random
random.seed(1946)
def key_of(number):
    # Corsica counts as 19 (2A) and 18 (2B) in the number the key is taken of.
    digits = number[:5] + {'2A': '19', '2B': '18'}.get(number[5:7], number[5:7]) + number[7:]
    return '%02d' % (97 - int(digits) % 97)
def birthplace(year):
    kind = random.choice(['mainland', 'corsica', 'overseas', 'abroad'])
    if kind == 'mainland':
        return random.choice(['01', '13', '59', '69', '75', '95']) + '%03d' % random.randrange(1, 1000)
    if kind == 'corsica':
        return ('20' if 26 <= year <= 75 else random.choice(['2A', '2B'])) + '%03d' % random.randrange(1, 1000)
    if kind == 'overseas':
        return '97' + random.choice('12346') + '%02d' % random.randrange(1, 100)
    return '99' + '%03d' % random.randrange(100, 500)
for _ in range(200):
    year = random.randrange(0, 100)
    number = '%d%02d%02d%s%03d' % (random.choice([1, 2]), year, random.randrange(1, 13), birthplace(year),
                                   random.randrange(1, 999))
    key = key_of(number)
    print(number + key, number + '%02d' % ((int(key) + random.randrange(1, 97)) % 100))
)"));
    ASSERT_EQ(lines.size(), 200);
    for (const QString& line : lines) {
        const QStringList pair = line.split(u' ');
        EXPECT_EQ(StringUtil::checkNIR(pair[0]), 0) << pair[0].toStdString();
        // The first thirteen characters, without the key, must pass on their own.
        EXPECT_EQ(StringUtil::checkNIR(pair[0].first(13)), 0) << pair[0].toStdString();
        EXPECT_EQ(StringUtil::checkNIR(pair[1]), 24) << pair[1].toStdString();
    }
}

struct AlertRow
{
    const char* name;
    const char* text;
    const char* messageKey;
};

// Three codes share kErreurNIR1, and a wrong key on a number ending in six nines gets
// kErreurDSN30001 rather than kErreurKeyNIR.
const AlertRow kAlerts[] = {
    {"WrongLength", "1850575123", "kErreurNIRNbreCar"},
    {"Sex", "3850575123456", "kErreurNIRSexe"},
    {"Letter", "1850575A23456", "kErreurNIRChiffre"},
    {"Corsica", "1850520123456", "kErreurNIRDepCorse"},
    {"Department96", "1700596123456", "kErreurNIRDep96"},
    {"Month", "1851375123456", "kErreurNIRMois"},
    {"Commune", "1850575000456", "kErreurNIRCommune"},
    {"Registration", "1850575123000", "kErreurNIRNumeroRegistre"},
    {"Placeholder", "1111111111111", "kErreurNIR1"},
    {"Department00", "1850500123456", "kErreurNIRDep00"},
    {"ThirteenEndingInNines", "1850575999999", "kErreurNIR1"},
    {"FifteenEndingInNines", "185057599999999", "kErreurNIR1"},
    {"KeyForeignLetter", "1850575123456X1", "kErreurNIRChiffre"},
    {"KeyLetterMisplaced", "1850575123456AB", "kErreurNIRChiffre"},
    {"Key", "185057512345674", "kErreurKeyNIR"},
    {"KeyOnSixNines", "185057512999999", "kErreurDSN30001"},
    {"Valid", "185057512345673", nullptr},
};

class NirAlerts : public IdentifierTest, public ::testing::WithParamInterface<AlertRow>
{
};

TEST_P(NirAlerts, SayWhyOnlyWhenAsked)
{
    const AlertRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const qint64 code = StringUtil::checkNIR(text);

    // The display variant must return checkNIR's code whether or not it shows the alert.
    EXPECT_EQ(StringUtil::checkNIRDisplayError(text, false), code);
    EXPECT_TRUE(alerts().isEmpty());

    EXPECT_EQ(StringUtil::checkNIRDisplayError(text, true), code);
    const QList<Alert> shown = alerts();
    if (!row.messageKey) {
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(shown.isEmpty());
        return;
    }
    ASSERT_EQ(shown.size(), 1);
    const QString messageKey = QString::fromUtf8(row.messageKey);
    EXPECT_EQ(shown[0].title, UText::localizedString(QStringLiteral("kErreurNIRTitre")));
    EXPECT_NE(shown[0].title, QStringLiteral("kErreurNIRTitre")) << "no French text";
    EXPECT_EQ(shown[0].message, UText::localizedString(messageKey));
    EXPECT_NE(shown[0].message, messageKey) << "no French text";
    EXPECT_EQ(shown[0].buttons, QStringList{QStringLiteral("OK")});
}

INSTANTIATE_TEST_SUITE_P(Codes, NirAlerts, ::testing::ValuesIn(kAlerts), rowName<AlertRow>);

struct SamePersonRow
{
    const char* name;
    const char* text;
    const char* other;
    bool same;
};

// Only the first thirteen characters count, case aside, so the keys may differ; texts shorter than
// thirteen must match whole.
const SamePersonRow kSamePerson[] = {
    {"WithAndWithoutTheKey", "185057512345673", "1850575123456", true},
    {"DifferentKeys", "185052A12345633", "185052A12345699", true},
    {"CaseOfTheDepartment", "185052a123456", "185052A12345633", true},
    {"LastDigitDiffers", "1850575123456", "1850575123457", false},
    {"BothShort", "1850", "1850", true},
    {"ShortAgainstLong", "185", "1850575123456", false},
    {"BothEmpty", "", "", true},
};

class NirSamePerson : public IdentifierTest, public ::testing::WithParamInterface<SamePersonRow>
{
};

TEST_P(NirSamePerson, ComparesTheFirstThirteenCharactersIgnoringCase)
{
    const SamePersonRow& row = GetParam();
    EXPECT_EQ(StringUtil::isEqualNIR13(QString::fromUtf8(row.text), QString::fromUtf8(row.other)), row.same);
    // Checked both ways round, so the comparison must be symmetric.
    EXPECT_EQ(StringUtil::isEqualNIR13(QString::fromUtf8(row.other), QString::fromUtf8(row.text)), row.same);
}

INSTANTIATE_TEST_SUITE_P(Pairs, NirSamePerson, ::testing::ValuesIn(kSamePerson), rowName<SamePersonRow>);

} // namespace
