#include "strings/ContactBlock.h"
#include "strings/StreetNumber.h"
#include "text/UText.h"

#include "support/Isolation.h"

#include <ostream>

namespace {

struct Contact
{
    QString titre{}, nom{}, prenom{}, num{}, voie{}, compad1{}, compad2{}, cp{}, ville{}, pays{}, tel{}, fax{}, email{};

    bool operator==(const Contact&) const = default;
};

void PrintTo(const Contact& c, std::ostream* out)
{
    for (const QString* field : {&c.titre, &c.nom, &c.prenom, &c.num, &c.voie, &c.compad1, &c.compad2, &c.cp, &c.ville,
                                 &c.pays, &c.tel, &c.fax, &c.email})
        *out << "'" << field->toStdString() << "' ";
}

Contact parseBlock(const QString& block)
{
    Contact c;
    StringUtil::explodeWithSep(block, "\n", &c.titre, &c.nom, &c.prenom, nullptr, &c.num, &c.voie, &c.compad1,
                               &c.compad2, &c.cp, &c.ville, &c.pays, &c.tel, &c.fax, &c.email);
    return c;
}

Contact parseAddress(const QString& block)
{
    Contact c;
    StringUtil::explodeWithSep(block, "\n", nullptr, nullptr, nullptr, nullptr, &c.num, &c.voie, &c.compad1, &c.compad2,
                               &c.cp, &c.ville, &c.pays, nullptr, nullptr, nullptr);
    return c;
}

Contact addressOf(const Contact& c)
{
    return {.num = c.num,
            .voie = c.voie,
            .compad1 = c.compad1,
            .compad2 = c.compad2,
            .cp = c.cp,
            .ville = c.ville,
            .pays = c.pays};
}

// A contact block as pasted: its name line, its address as the block lays it out (in the normal order,
// or the exchange order), its telephone, fax and e-mail lines.
struct RoundTripCase
{
    const char* name;
    const char* nameLine;
    const char* address;
    const char* contactLines;
    bool forEDI;
    Contact expected;
    const char* repetition; // the suffix letter of the street number
};

const RoundTripCase kRoundTrips[] = {
    {"CompanyWithCedexAndPostBox",
     "SARL Transports Lemoine",
     "ZI des Aubépines\n12 avenue du Général Leclerc\nBP 45\n69802 SAINT-PRIEST CEDEX",
     "Tél. 04 78 00 00 00\nFax 04 78 00 00 01",
     false,
     {.titre = "SARL",
      .nom = "Transports Lemoine",
      .num = "12",
      .voie = "avenue du Général Leclerc",
      .compad1 = "ZI des Aubépines",
      .compad2 = "BP 45",
      .cp = "69802",
      .ville = "SAINT-PRIEST CEDEX",
      .tel = "04 78 00 00 00",
      .fax = "04 78 00 00 01"},
     ""},
    {"BisWithComplementBelowTheStreet",
     "M. Nomtest",
     "7bis rue des Écoles\nBâtiment B\n75005 Paris\nFrance",
     "Tel 01 02 03 04 05",
     true,
     {.titre = "M.",
      .nom = "Nomtest",
      .num = "7bis",
      .voie = "rue des Écoles",
      .compad1 = "Bâtiment B",
      .cp = "75005",
      .ville = "Paris",
      .pays = "France",
      .tel = "01 02 03 04 05"},
     "B"},
    {"QuaterWithBuildingAndStaircase",
     "Mme Hélène de La Fontaine",
     "Bâtiment C, escalier 2\n3quater rue de la République\n13002 MARSEILLE",
     "",
     false,
     {.titre = "Mme",
      .nom = "Hélène de La Fontaine",
      .num = "3quater",
      .voie = "rue de la République",
      .compad1 = "Bâtiment C, escalier 2",
      .cp = "13002",
      .ville = "MARSEILLE"},
     "Q"},
    {"TerWrittenApartStaysWithTheStreet",
     "EURL Boulangerie Petit",
     "15 TER avenue Foch\n94100 SAINT-MAUR-DES-FOSSES",
     "Tel 01 48 00 00 00",
     false,
     {.titre = "EURL",
      .nom = "Boulangerie Petit",
      .num = "15",
      .voie = "TER avenue Foch",
      .cp = "94100",
      .ville = "SAINT-MAUR-DES-FOSSES",
      .tel = "01 48 00 00 00"},
     ""},
    {"ParticleWithFirstName",
     "M. d'Ormesson ⟪Charles⟫",
     "Le Clos des Vignes\n14 chemin des Prés\n21200 BEAUNE",
     "Email c.dormesson@exemple.fr",
     false,
     {.titre = "M.",
      .nom = "d'Ormesson",
      .prenom = "Charles",
      .num = "14",
      .voie = "chemin des Prés",
      .compad1 = "Le Clos des Vignes",
      .cp = "21200",
      .ville = "BEAUNE",
      .email = "c.dormesson@exemple.fr"},
     ""},
    {"ForeignCountry",
     "Dr Jan Peeters",
     "Rue de la Loi 16\n1000 Bruxelles\nBelgique",
     "",
     false,
     {.titre = "Dr",
      .nom = "Jan Peeters",
      .voie = "Rue de la Loi 16",
      .cp = "1000",
      .ville = "Bruxelles",
      .pays = "Belgique"},
     ""},
    {"CedexSortingCode",
     "SCI Les Tilleuls",
     "CS 30012\n8 boulevard Haussmann\n75008 PARIS CEDEX 08",
     "",
     false,
     {.titre = "SCI",
      .nom = "Les Tilleuls",
      .num = "8",
      .voie = "boulevard Haussmann",
      .compad1 = "CS 30012",
      .cp = "75008",
      .ville = "PARIS CEDEX 08"},
     ""},
};

class AddressRoundTrip : public IsolatedTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(AddressRoundTrip, ParsedFieldsLayTheAddressOutAgain)
{
    const RoundTripCase& row = GetParam();
    QString block = QString::fromUtf8(row.nameLine) + "\n" + QString::fromUtf8(row.address);
    if (*row.contactLines)
        block += "\n" + QString::fromUtf8(row.contactLines);

    const Contact parsed = parseBlock(block);
    EXPECT_EQ(parsed, row.expected);
    QString repetition;
    StringUtil::explodeNum(parsed.num, nullptr, &repetition);
    EXPECT_EQ(repetition, row.repetition);

    const QString laidOut = UText::stringWithAddress(parsed.num, parsed.voie, parsed.compad1, parsed.compad2, parsed.cp,
                                                     parsed.ville, QString(), parsed.pays, row.forEDI);
    EXPECT_EQ(laidOut, QString::fromUtf8(row.address));
    EXPECT_EQ(parseAddress(laidOut), addressOf(parsed));
}

INSTANTIATE_TEST_SUITE_P(Contacts, AddressRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
