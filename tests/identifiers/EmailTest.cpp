/*
 * Checks StringUtil::checkEmail on a table of addresses and on long inputs that a backtracking
 * pattern could split in many ways; no check may show an alert.
 */
#include "identifiers/Email.h"
#include "IdentifierTest.h"

namespace {

struct EmailRow
{
    const char* name;
    const char* text;
    bool plausible;
};

// Empty text counts as plausible; the ending after the last dot must be two to six letters, and
// plus signs, accented letters, spaces, doubled or edge dots and missing or extra at signs are
// refused.
const EmailRow kAddresses[] = {
    {"Empty", "", true},
    {"DottedParts", "jean.dupont@cabinet-martin.fr", true},
    {"UnderscoreAndHyphen", "j_d-1@sous.domaine-2.example.com", true},
    {"UpperCase", "JEAN.DUPONT@CABINET.FR", true},
    {"SixLetterEnding", "jean@cabinet.agence", true},
    {"SevenLetterEnding", "jean@cabinet.abcdefg", false},
    {"TwoLetterEnding", "jean@cabinet.fr", true},
    {"OneLetterEnding", "jean@cabinet.f", false},
    {"DigitInTheEnding", "jean@cabinet.f2", false},
    {"TwoDotsInARow", "jean..dupont@cabinet.fr", false},
    {"DotStartingTheLocalPart", ".jean@cabinet.fr", false},
    {"DotStartingTheDomain", "jean@.cabinet.fr", false},
    {"DotEndingTheDomain", "jean@cabinet.fr.", false},
    {"DomainWithoutADot", "jean@localhost", false},
    {"NoAt", "jean.cabinet.fr", false},
    {"TwoAts", "jean@dupont@cabinet.fr", false},
    {"SpaceInside", "jean dupont@cabinet.fr", false},
    {"SpaceAround", " jean@cabinet.fr", false},
    {"AccentedLetter", "rené@cabinet.fr", false},
    {"PlusSign", "jean+compta@cabinet.fr", false},
    {"AtOnly", "@", false},
};

class Addresses : public IdentifierTest, public ::testing::WithParamInterface<EmailRow>
{
};

TEST_P(Addresses, ArePlausibleOrNot)
{
    EXPECT_EQ(StringUtil::checkEmail(QString::fromUtf8(GetParam().text)), GetParam().plausible);
    EXPECT_TRUE(alerts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, Addresses, ::testing::ValuesIn(kAddresses), rowName<EmailRow>);

// Long runs that the pattern can split in many ways, and that fail at the very end: the check gives
// an answer instead of backtracking for hours.
TEST_F(IdentifierTest, LongRunsThatFailAtTheEndAreAnsweredNo)
{
    // Twenty thousand characters on each side of the at sign; only the last call, given a dotted
    // ending, passes.
    const QString local(20000, u'a');
    EXPECT_FALSE(StringUtil::checkEmail(local + u'@' + local + u'!'));
    EXPECT_FALSE(StringUtil::checkEmail(local + u'@' + local));
    EXPECT_TRUE(StringUtil::checkEmail(local + u'@' + local + QStringLiteral(".fr")));
}

} // namespace
