/*
 * Checks how explodeWithSep splits a contact block into title, name, first name, function,
 * address, country, telephone, fax and e-mail. Each field has a bit in Field. parse presets every
 * field with a marker, passes a null pointer for the fields not asked, and returns the contact.
 * expectedFor turns a sparse expected contact into the full result, so a row lists only the fields
 * that end up non-empty. The table rows show how lines are classified, and the large texts check
 * that a megabyte of one repeated pattern still gives a defined result.
 */
#include "strings/ContactBlock.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <ostream>

namespace {

// Marker for a field that was not asked for; finding it after a call shows the function did not
// write there.
const QString kUntouched = "(untouched)";

// The bit order follows the field order of Contact, slotsOf and the names in PrintTo, so bit i
// selects slot i.
enum Field : unsigned
{
    kTitre = 1 << 0,
    kNom = 1 << 1,
    kPrenom = 1 << 2,
    kQualite = 1 << 3,
    kNum = 1 << 4,
    kVoie = 1 << 5,
    kCompad1 = 1 << 6,
    kCompad2 = 1 << 7,
    kCp = 1 << 8,
    kVille = 1 << 9,
    kPays = 1 << 10,
    kTel = 1 << 11,
    kFax = 1 << 12,
    kEmail = 1 << 13,
};
// The low 14 bits, one for each field.
constexpr unsigned kEveryField = (1 << 14) - 1;
constexpr unsigned kAllButQualite = kEveryField & ~kQualite;
constexpr unsigned kAddress = kNum | kVoie | kCompad1 | kCompad2 | kCp | kVille;

// An empty (null) field of an expected contact stands for "".
struct Contact
{
    QString titre{}, nom{}, prenom{}, qualite{}, num{}, voie{}, compad1{}, compad2{}, cp{}, ville{}, pays{}, tel{},
        fax{}, email{};

    // Compares all 14 fields, so a mismatch in any one of them fails the row.
    bool operator==(const Contact&) const = default;
};

// gtest prints a Contact through this on failure; only the non-empty fields are shown, to keep the
// message short.
void PrintTo(const Contact& contact, std::ostream* out)
{
    const char* names[] = {"titre",   "nom", "prenom", "qualite", "num", "voie", "compad1",
                           "compad2", "cp",  "ville",  "pays",    "tel", "fax",  "email"};
    const QString* fields[] = {&contact.titre, &contact.nom,     &contact.prenom,  &contact.qualite, &contact.num,
                               &contact.voie,  &contact.compad1, &contact.compad2, &contact.cp,      &contact.ville,
                               &contact.pays,  &contact.tel,     &contact.fax,     &contact.email};
    for (size_t index = 0; index < std::size(fields); ++index) {
        if (!fields[index]->isEmpty())
            *out << names[index] << "='" << fields[index]->toStdString() << "' ";
    }
}

// The fields of a contact, each in the slot of its Field bit.
std::array<QString*, 14> slotsOf(Contact& contact)
{
    return {&contact.titre, &contact.nom,     &contact.prenom,  &contact.qualite, &contact.num,
            &contact.voie,  &contact.compad1, &contact.compad2, &contact.cp,      &contact.ville,
            &contact.pays,  &contact.tel,     &contact.fax,     &contact.email};
}

Contact parse(const QString& text, const QString& sep, unsigned asked)
{
    Contact contact;
    std::array<QString*, 14> out = slotsOf(contact);
    for (size_t index = 0; index < out.size(); ++index) {
        *out[index] = kUntouched;
        if (!(asked & (1u << index)))
            out[index] = nullptr;
    }
    StringUtil::explodeWithSep(text, sep, out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8],
                               out[9], out[10], out[11], out[12], out[13]);
    for (QString* field : out)
        EXPECT_TRUE(!field || !field->isNull());
    return contact;
}

// What a call asking for the given fields should leave: "" for the empty ones, untouched for the others.
Contact expectedFor(Contact expected, unsigned asked)
{
    std::array<QString*, 14> fields = slotsOf(expected);
    for (size_t index = 0; index < fields.size(); ++index) {
        if (!(asked & (1u << index)))
            *fields[index] = kUntouched;
        else if (fields[index]->isNull())
            *fields[index] = "";
    }
    return expected;
}

struct ContactCase
{
    const char* name;
    const char* text;
    // A nil separator leaves every asked field empty, while an empty separator keeps the whole
    // text as one line, as the last rows show.
    const char* sep; // null: nil
    // Field bits passed to parse; the unset fields must come back untouched.
    unsigned asked;
    Contact expected;
};

// When the function is not asked, the line after the name is the street; when it is, as in
// FunctionLine, that line becomes the trimmed function and the street comes next. Text between ⟪
// and ⟫ on the name line is the first name. A five-digit post code wins over an earlier four-digit
// line, and a digit run not followed by a space, as in CS 30012, is no post code. For telephone,
// fax and e-mail the last line of each kind wins, but only the first country line is kept.
const ContactCase kContacts[] = {
    {"EveryFieldButTheFunction",
     "M. Nomtest\n12 rue de la Paix\nBâtiment B\n75002 Paris\nFrance\nTel 01 02 03 04 05",
     "\n",
     kAllButQualite,
     {.titre = "M.",
      .nom = "Nomtest",
      .num = "12",
      .voie = "rue de la Paix",
      .compad1 = "Bâtiment B",
      .cp = "75002",
      .ville = "Paris",
      .pays = "France",
      .tel = "01 02 03 04 05"}},
    {"WithoutPostCodeTheNextTwoLinesAreUntrimmed",
     "M. Nomtest\n  12 rue de la Paix \n Lyon \nFrance",
     "\n",
     kAllButQualite,
     {.titre = "M.", .nom = "Nomtest", .voie = "  12 rue de la Paix ", .ville = " Lyon ", .pays = "France"}},
    {"FourDigitPostCode",
     "M. Nomtest\nRue de la Loi 16\n4000 Liège\nBelgique",
     "\n",
     kAllButQualite,
     {.titre = "M.", .nom = "Nomtest", .voie = "Rue de la Loi 16", .cp = "4000", .ville = "Liège", .pays = "Belgique"}},
    {"FiveDigitsWinOverAnEarlierFourDigitLine",
     "Dupont\n1200 route de Genève\n74160 Saint-Julien-en-Genevois",
     "\n",
     kAllButQualite,
     {.nom = "Dupont", .num = "1200", .voie = "route de Genève", .cp = "74160", .ville = "Saint-Julien-en-Genevois"}},
    {"PostCodeAfterTheStreetOnOneLine",
     "Dupont\n12 rue Vivienne 75002 Paris",
     "\n",
     kAllButQualite,
     {.nom = "Dupont", .num = "12", .voie = "rue Vivienne", .cp = "75002", .ville = "Paris"}},
    {"PostCodeNotFollowedBySpaceIsNotOne",
     "Dupont\nCS 30012\n75008 PARIS CEDEX 08",
     "\n",
     kAllButQualite,
     {.nom = "Dupont", .voie = "CS 30012", .cp = "75008", .ville = "PARIS CEDEX 08"}},
    {"ComplementBeforeTheNumber",
     "Dupont\nZI Nord, 12, rue des Forges\n21000 Dijon",
     "\n",
     kAllButQualite,
     {.nom = "Dupont", .num = "12", .voie = "rue des Forges", .compad1 = "ZI Nord", .cp = "21000", .ville = "Dijon"}},
    {"SurplusComplementsAreDropped",
     "Dupont\nRésidence A\nBâtiment B\nEscalier C\n4 rue Y\nPorte D\n75001 Paris",
     "\n",
     kAllButQualite,
     {.nom = "Dupont",
      .num = "4",
      .voie = "rue Y",
      .compad1 = "Résidence A",
      .compad2 = "Bâtiment B",
      .cp = "75001",
      .ville = "Paris"}},
    {"FunctionLine",
     "Mme Durand ⟪Claire⟫\n  Directrice financière \n3 place Bellecour\n69002 Lyon",
     "\n",
     kEveryField,
     {.titre = "Mme",
      .nom = "Durand",
      .prenom = "Claire",
      .qualite = "Directrice financière",
      .num = "3",
      .voie = "place Bellecour",
      .cp = "69002",
      .ville = "Lyon"}},
    {"ContactLinesTheLastOfAKindWins",
     "M. X\n1 rue Y\n75001 Paris\nt. 01 11\nFax 02 22\nEmail a@b.fr\n  TÉL. 03 33",
     "\n",
     kAllButQualite,
     {.titre = "M.",
      .nom = "X",
      .num = "1",
      .voie = "rue Y",
      .cp = "75001",
      .ville = "Paris",
      .tel = "03 33",
      .fax = "02 22",
      .email = "a@b.fr"}},
    {"LocalizedTelephoneAndShortPrefixes",
     "M. X\n1 rue Y\n75001 Paris\ntél 01 11\nF. 02 22\nE a@b.fr",
     "\n",
     kAllButQualite,
     {.titre = "M.",
      .nom = "X",
      .num = "1",
      .voie = "rue Y",
      .cp = "75001",
      .ville = "Paris",
      .tel = "01 11",
      .fax = "02 22",
      .email = "a@b.fr"}},
    {"OnlyTheFirstCountry",
     "X\n1 rue Y\n75001 Paris\nFrance\nEurope",
     "\n",
     kAllButQualite,
     {.nom = "X", .num = "1", .voie = "rue Y", .cp = "75001", .ville = "Paris", .pays = "France"}},
    {"OtherSeparator",
     "M. X / 1 rue Y / 75001 Paris",
     " / ",
     kAllButQualite,
     {.titre = "M.", .nom = "X", .num = "1", .voie = "rue Y", .cp = "75001", .ville = "Paris"}},
    {"TownLinesWithoutTheStreet",
     "Dupont\n75002 Paris\nFrance",
     "\n",
     kNom | kCp | kVille | kPays,
     {.nom = "Dupont", .cp = "75002", .ville = "Paris"}},
    {"TownLineWithoutPostCode",
     "Dupont\nParis\nLyon",
     "\n",
     kNom | kVille | kPays,
     {.nom = "Dupont", .ville = "Paris"}},
    {"NoNameAskedTheFirstLineIsAddress",
     "12 rue X\n75001 Paris\nFrance",
     "\n",
     kAddress | kPays,
     {.num = "12", .voie = "rue X", .cp = "75001", .ville = "Paris", .pays = "France"}},
    {"EmptySeparatorKeepsOneLine", "M. Dupont\n1 rue X", "", kAllButQualite, {.titre = "M.", .nom = "Dupont\n1 rue X"}},
    {"NilSeparator", "M. Dupont\n1 rue X", nullptr, kEveryField, {}},
    {"NilText", nullptr, "\n", kEveryField, {}},
    {"EmptyText", "", "\n", kEveryField, {}},
    {"OnlySeparators", "\n\n\n\n\n", "\n", kEveryField, {}},
    {"NothingAsked", "M. X\n1 rue Y\n75001 Paris\nFrance", "\n", 0, {}},
};

class ContactBlock : public IsolatedTest, public ::testing::WithParamInterface<ContactCase>
{
};

TEST_P(ContactBlock, FillsTheFieldsAsked)
{
    const ContactCase& row = GetParam();
    EXPECT_EQ(parse(QString::fromUtf8(row.text), QString::fromUtf8(row.sep), row.asked),
              expectedFor(row.expected, row.asked));
}

INSTANTIATE_TEST_SUITE_P(Blocks, ContactBlock, ::testing::ValuesIn(kContacts), rowName<ContactCase>);

class ContactBlockWithoutFirstName : public IsolatedTest
{
};

TEST_F(ContactBlockWithoutFirstName, LeavesTheMarksInTheName)
{
    // This overload has no first-name slot, so the marks stay in the name. Because the function is
    // asked, the street line lands in qualite.
    QString titre, nom, qualite, num, voie, compad1, compad2, cp, ville, pays, tel, fax, email;
    StringUtil::explodeWithSep("Mme Durand ⟪Claire⟫\n3 place Bellecour\n69002 Lyon", "\n", &titre, &nom, &qualite, &num,
                               &voie, &compad1, &compad2, &cp, &ville, &pays, &tel, &fax, &email);
    EXPECT_EQ(nom, "Durand ⟪Claire⟫");
    EXPECT_EQ(qualite, "3 place Bellecour");
    EXPECT_EQ(cp, "69002");
}

// A megabyte of one pattern, then a few lines; every parse of it must end, whatever it holds.
struct LargeCase
{
    const char* name;
    const char16_t* pattern;
    const char* after;
    unsigned asked;
    // Builds the expected contact from the generated megabyte, since most answers hold a slice of
    // it.
    Contact (*expected)(const QString& megabyte);
};

// Counted in UTF-16 units. The text repeats the pattern kMegabyte / pattern length times, so a
// six-unit pattern gives 174762 copies, or 1048572 units, slightly under the full size.
constexpr qsizetype kMegabyte = 1 << 20;

// PostCodesEverywhere: the first 12345 and its space make the post code, and the rest, trimmed of
// its last space, is the town. ManyMarks: the first ⟪⟫ pair gives an empty first name, and the
// other 524287 pairs stay in the name. With no name asked, the first line is the street, so
// OneLongStreet puts the whole megabyte there.
const LargeCase kLargeTexts[] = {
    {"OneLongName", u"a", "", kEveryField, [](const QString& megabyte) { return Contact{.nom = megabyte}; }},
    {"OneLongStreet", u"a", "", kAddress, [](const QString& megabyte) { return Contact{.voie = megabyte}; }},
    {"DigitsBeforeLetters", u"1a", "\n75001 Paris", kAddress,
     [](const QString& megabyte) { return Contact{.voie = megabyte, .cp = "75001", .ville = "Paris"}; }},
    {"DigitsBeforeSuffixes", u"1bis2ter", "\n75001 Paris", kAddress,
     [](const QString& megabyte) { return Contact{.voie = megabyte, .cp = "75001", .ville = "Paris"}; }},
    {"PostCodesEverywhere", u"12345 ", "", kAddress,
     [](const QString& megabyte) { return Contact{.cp = "12345", .ville = megabyte.sliced(6).trimmed()}; }},
    {"OnlySeparators", u"\n", "", kEveryField, [](const QString&) { return Contact{}; }},
    {"ManyMarks", u"\u27EA\u27EB", "", kEveryField,
     [](const QString& megabyte) { return Contact{.nom = megabyte.sliced(2)}; }},
    {"NothingAsked", u"1 a\n", "", 0, [](const QString&) { return Contact{}; }},
};

class LargeContactBlock : public IsolatedTest, public ::testing::WithParamInterface<LargeCase>
{
};

TEST_P(LargeContactBlock, EndsWithADefinedResult)
{
    const LargeCase& row = GetParam();
    const QString pattern = QString::fromUtf16(row.pattern);
    const QString megabyte = pattern.repeated(kMegabyte / pattern.size());
    // The separator is always a newline; the after text adds a post code line in some rows.
    EXPECT_EQ(parse(megabyte + QString::fromUtf8(row.after), "\n", row.asked),
              expectedFor(row.expected(megabyte), row.asked));
}

INSTANTIATE_TEST_SUITE_P(Blocks, LargeContactBlock, ::testing::ValuesIn(kLargeTexts), rowName<LargeCase>);

} // namespace
