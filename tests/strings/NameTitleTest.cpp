#include "strings/NameTitle.h"

#include "StringTables.h"
#include "support/Isolation.h"

namespace {

const QString kUntouched = "(untouched)";

// Which outputs a call asks for.
enum Asked : unsigned
{
    kTitre = 1,
    kNom = 2,
    kPrenom = 4,
    kAll = 7
};

struct NameCase
{
    const char* name;
    const char* text;
    unsigned asked;
    QString titre;
    QString nom;
    QString prenom;
};

const NameCase kNames[] = {
    {"LegalForm", "SARL Nomtest Frères", kAll, "SARL", "Nomtest Frères", ""},
    {"CivilityInItsOwnCase", "m. Nomtest ⟪Prenomtest⟫", kAll, "m.", "Nomtest", "Prenomtest"},
    {"LegalFormAlone", "SARL", kAll, "", "SARL", ""},
    {"UnknownTitleInTheMiddle", "Dupont ZZZ Martin", kAll, "", "Dupont ZZZ Martin", ""},
    {"UnknownTitle", "ZZZ Dupont", kAll, "ZZZ", "Dupont", ""},
    {"SurroundingSpaces", "\t Mme   Dupont  ", kAll, "Mme", "Dupont", ""},
    {"NoSpaceAfterTheTitle", "M.Dupont", kAll, "", "M.Dupont", ""},
    {"LowerCaseLegalForm", "sarl  Lemoine", kAll, "sarl", "Lemoine", ""},
    {"Particle", "Dr. d'Ormesson", kAll, "Dr.", "d'Ormesson", ""},
    {"FirstNameKeptUntrimmed", "Madame ⟪ Anne ⟫ de La Tour", kAll, "Madame", "de La Tour", " Anne "},
    {"MarksTheWrongWayRound", "⟫Jean⟪ Dupont", kAll, "", "⟫Jean⟪ Dupont", ""},
    {"OnlyTheFirstMarksCount", "A ⟪B⟫ C ⟪D⟫", kAll, "", "A  C ⟪D⟫", "B"},
    {"MarksStayWithoutFirstName", "M. Nomtest ⟪Prenomtest⟫", kTitre | kNom, "M.", "Nomtest ⟪Prenomtest⟫", kUntouched},
    {"NoTitleAsked", "M. Dupont ⟪Jean⟫", kNom | kPrenom, kUntouched, "M. Dupont", "Jean"},
    {"NoNameAsked", "M. Dupont ⟪Jean⟫", kTitre | kPrenom, "", kUntouched, kUntouched},
    {"Empty", "", kAll, "", "", ""},
    {"Nil", nullptr, kAll, "", "", ""},
};

class NameTitle : public IsolatedTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(NameTitle, SplitsTitleNameAndFirstName)
{
    const NameCase& row = GetParam();
    QString titre = kUntouched;
    QString nom = kUntouched;
    QString prenom = kUntouched;
    StringUtil::explodeTitre(QString::fromUtf8(row.text), row.asked & kTitre ? &titre : nullptr,
                             row.asked & kNom ? &nom : nullptr, row.asked & kPrenom ? &prenom : nullptr);
    EXPECT_EQ(titre, row.titre);
    EXPECT_EQ(nom, row.nom);
    EXPECT_EQ(prenom, row.prenom);
    EXPECT_FALSE(titre.isNull() || nom.isNull() || prenom.isNull());
}

INSTANTIATE_TEST_SUITE_P(Names, NameTitle, ::testing::ValuesIn(kNames), rowName<NameCase>);

class NameTitleWithoutFirstName : public IsolatedTest
{
};

TEST_F(NameTitleWithoutFirstName, LeavesTheMarksInTheName)
{
    QString titre;
    QString nom;
    StringUtil::explodeTitre("Mlle Nomtest ⟪Prenomtest⟫", &titre, &nom);
    EXPECT_EQ(titre, "Mlle");
    EXPECT_EQ(nom, "Nomtest ⟪Prenomtest⟫");
}

} // namespace
