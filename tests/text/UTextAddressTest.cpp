/*
 * Table-driven tests of UText's French postal-address formatting, where each row gives the eight
 * address fields and its expected results. stringWithAddress lays the fields out as a block in a
 * normal or forEDI order, and stringWithShortAddress pads its block to at least three lines. The
 * convertWithAddress overloads either join the block onto one line or spread it over two or three
 * form lines. Rows built with {} pass null pointers for every field, which must behave like empty
 * fields. Rows with too many lines for a form expect an error on the console and an alert per
 * call.
 */
#include "text/UText.h"

#include "support/Isolation.h"

namespace {

// Names each parameterised test after its row; all four suites use it.
template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// The fields of an address; a null pointer is a nil field.
struct Fields
{
    const char* address;
    const char* voie;
    const char* compad1;
    const char* compad2;
    const char* cp;
    const char* ville;
    const char* cedex;
    const char* pays;
};

struct BlockCase
{
    const char* name;
    Fields fields;
    const char* normal;
    const char* edi;
};

// The rows show the layout. compad1 goes above the street line in the normal layout and below it
// with forEDI. compad2 follows, then the post code and town with "CEDEX" and the cedex appended,
// and the country last. Empty fields leave no blank line.
const BlockCase kBlocks[] = {
    {"StreetAndCedex",
     {"12", "rue des Lilas", "", "", "75001", "Paris", "07", ""},
     "12 rue des Lilas\n75001 Paris CEDEX 07",
     "12 rue des Lilas\n75001 Paris CEDEX 07"},
    {"CityAndCedex", {"", "", "", "", "", "Paris", "07", ""}, "Paris CEDEX 07", "Paris CEDEX 07"},
    {"OnlyCedex", {"", "", "", "", "", "", "07", ""}, "CEDEX 07", "CEDEX 07"},
    {"FirstComplement",
     {"12", "rue X", "Bâtiment B", "", "75002", "Paris", "", ""},
     "Bâtiment B\n12 rue X\n75002 Paris",
     "12 rue X\nBâtiment B\n75002 Paris"},
    {"EveryField",
     {"7 bis", "rue Y", "Résidence Z", "BP 12", "69002", "Lyon", "02", "France"},
     "Résidence Z\n7 bis rue Y\nBP 12\n69002 Lyon CEDEX 02\nFrance",
     "7 bis rue Y\nRésidence Z\nBP 12\n69002 Lyon CEDEX 02\nFrance"},
    {"StreetWithoutNumber", {"", "rue X", "", "", "", "", "", ""}, "rue X", "rue X"},
    {"NumberWithoutStreet", {"12", "", "", "", "", "", "", ""}, "12", "12"},
    {"PostCodeAlone", {"", "", "", "", "75001", "", "", ""}, "75001", "75001"},
    {"CountryAlone", {"", "", "", "", "", "", "", "Belgique"}, "Belgique", "Belgique"},
    {"Empty", {"", "", "", "", "", "", "", ""}, "", ""},
    {"Nil", {}, "", ""},
};

class AddressBlock : public IsolatedTest, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P(AddressBlock, LaysTheFieldsOut)
{
    const Fields& f = GetParam().fields;
    // The same row is checked with false, with the default and with true, so the default must
    // match false.
    EXPECT_EQ(UText::stringWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays, false),
              QString::fromUtf8(GetParam().normal));
    EXPECT_EQ(UText::stringWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays),
              QString::fromUtf8(GetParam().normal));
    EXPECT_EQ(UText::stringWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays, true),
              QString::fromUtf8(GetParam().edi));
    EXPECT_FALSE(
        UText::stringWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays).isNull());
}

INSTANTIATE_TEST_SUITE_P(Address, AddressBlock, ::testing::ValuesIn(kBlocks), rowName<BlockCase>);

struct ShortCase
{
    const char* name;
    Fields fields; // compad2 and pays are not part of it
    const char* expected;
};

// Blocks of one or two lines are padded with trailing line breaks to three lines, for instance "12
// rue X\n75001 Paris" gains one "\n" and an empty block becomes "\n\n". Blocks of three or more
// lines come back as stringWithAddress would give them.
const ShortCase kShortBlocks[] = {
    {"StreetAndTown", {"12", "rue X", "", "", "75001", "Paris", "", ""}, "12 rue X\n75001 Paris\n"},
    {"ThreeLinesUnchanged",
     {"12", "rue X", "Bât A", "", "75001", "Paris", "07", ""},
     "Bât A\n12 rue X\n75001 Paris CEDEX 07"},
    {"ComplementAlone", {"", "", "Bât A", "", "", "", "", ""}, "Bât A\n\n"},
    {"MoreLinesUnchanged", {"12", "rue X", "A\nB", "", "75001", "Paris", "", ""}, "A\nB\n12 rue X\n75001 Paris"},
    {"Empty", {"", "", "", "", "", "", "", ""}, "\n\n"},
    {"Nil", {}, "\n\n"},
};

class ShortAddressBlock : public IsolatedTest, public ::testing::WithParamInterface<ShortCase>
{
};

TEST_P(ShortAddressBlock, HasAtLeastThreeLines)
{
    const Fields& f = GetParam().fields;
    EXPECT_EQ(UText::stringWithShortAddress(f.address, f.voie, f.compad1, f.cp, f.ville, f.cedex),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Address, ShortAddressBlock, ::testing::ValuesIn(kShortBlocks), rowName<ShortCase>);

struct OneLineCase
{
    const char* name;
    Fields fields;
    bool forEDI;
    const char* expected;
};

// Per these rows, a two-line block is joined with a space. With forEDI, a first line ending in a
// digit takes ", " instead, so "rue du 8 Mai 1945, 75010 Paris". Blocks of three or more lines are
// always joined with ", ".
const OneLineCase kOneLines[] = {
    {"ExchangeStreetEndingWithADigit",
     {"", "rue du 8 Mai 1945", "", "", "75010", "Paris", "", ""},
     true,
     "rue du 8 Mai 1945, 75010 Paris"},
    {"NormalStreetEndingWithADigit",
     {"", "rue du 8 Mai 1945", "", "", "75010", "Paris", "", ""},
     false,
     "rue du 8 Mai 1945 75010 Paris"},
    {"ExchangeStreetEndingWithALetter",
     {"12", "rue X", "", "", "75001", "Paris", "", ""},
     true,
     "12 rue X 75001 Paris"},
    {"ExchangeTownAndCountry", {"", "", "", "", "1000", "Bruxelles", "", "Belgique"}, true, "1000 Bruxelles, Belgique"},
    {"NormalTownAndCountry", {"", "", "", "", "1000", "Bruxelles", "", "Belgique"}, false, "1000 Bruxelles Belgique"},
    {"ExchangeCedexEndsWithADigit", {"", "", "", "", "75001", "", "07", "France"}, true, "75001 CEDEX 07, France"},
    {"ThreeLines", {"12", "rue X", "", "", "75001", "Paris", "", "France"}, false, "12 rue X, 75001 Paris, France"},
    {"FourLines",
     {"12", "rue X", "Bât A", "", "75001", "Paris", "", "France"},
     true,
     "12 rue X, Bât A, 75001 Paris, France"},
    {"OneLineUnchanged", {"", "", "", "", "75001", "Paris", "", ""}, true, "75001 Paris"},
    {"Empty", {}, false, ""},
};

class OneLineAddress : public IsolatedTest, public ::testing::WithParamInterface<OneLineCase>
{
};

TEST_P(OneLineAddress, JoinsTheBlock)
{
    const Fields& f = GetParam().fields;
    // Seeded with a value no row expects, so even an empty result shows the output was written.
    QString line1 = "untouched";
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays, &line1,
                              GetParam().forEDI);
    EXPECT_EQ(line1, QString::fromUtf8(GetParam().expected));
    // A null output pointer must be accepted; nothing is checked except that the call returns.
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, f.pays, nullptr,
                              GetParam().forEDI);
}

INSTANTIATE_TEST_SUITE_P(Address, OneLineAddress, ::testing::ValuesIn(kOneLines), rowName<OneLineCase>);

struct FormLinesCase
{
    const char* name;
    Fields fields; // the country is never part of them
    const char* two[2];
    const char* three[3];
    bool tooManyLines;
};

// The town line ends the last form line, and extra lines are joined onto earlier ones with ", ".
// In FiveLines the two-line form gets the first three block lines and then "CS 30001, 75001
// Paris". The three-line form starts with compad1 alone. Six lines are too many: every output is
// emptied and an error is reported.
const FormLinesCase kFormLines[] = {
    {"OneLine", {"", "", "", "", "75001", "Paris", "", ""}, {"75001 Paris", ""}, {"75001 Paris", "", ""}, false},
    {"TwoLines",
     {"12", "rue X", "", "", "75001", "Paris", "", "France"},
     {"12 rue X", "75001 Paris"},
     {"12 rue X", "75001 Paris", ""},
     false},
    {"ThreeLines",
     {"12", "rue X", "Bât A", "", "75001", "Paris", "", ""},
     {"12 rue X, Bât A", "75001 Paris"},
     {"Bât A", "12 rue X", "75001 Paris"},
     false},
    {"FourLines",
     {"12", "rue X", "Bât A", "BP 12", "75001", "Paris", "", ""},
     {"12 rue X, Bât A, BP 12", "75001 Paris"},
     {"Bât A", "12 rue X, BP 12", "75001 Paris"},
     false},
    {"FiveLines",
     {"12", "rue X", "Bât A", "BP 12\nCS 30001", "75001", "Paris", "", ""},
     {"12 rue X, Bât A, BP 12", "CS 30001, 75001 Paris"},
     {"Bât A", "12 rue X, BP 12", "CS 30001, 75001 Paris"},
     false},
    {"SixLines",
     {"12", "rue X", "Bât A", "BP 12\nCS 30001\nSecteur 4", "75001", "Paris", "", ""},
     {"", ""},
     {"", "", ""},
     true},
    {"Empty", {}, {"", ""}, {"", "", ""}, false},
};

class FormLines : public IsolatedTest, public ::testing::WithParamInterface<FormLinesCase>
{
};

TEST_P(FormLines, SpreadTheBlockOrReportTooManyLines)
{
    const FormLinesCase& row = GetParam();
    const Fields& f = row.fields;
    QString two[2] = {"untouched", "untouched"};
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, &two[0], &two[1]);
    EXPECT_EQ(two[0], QString::fromUtf8(row.two[0]));
    EXPECT_EQ(two[1], QString::fromUtf8(row.two[1]));
    // Each overload reports its own error number, so the console is searched for the one that
    // belongs to this call.
    EXPECT_EQ(console.contains("Error 16379"), row.tooManyLines);

    QString three[3] = {"untouched", "untouched", "untouched"};
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, &three[0], &three[1],
                              &three[2]);
    EXPECT_EQ(three[0], QString::fromUtf8(row.three[0]));
    EXPECT_EQ(three[1], QString::fromUtf8(row.three[1]));
    EXPECT_EQ(three[2], QString::fromUtf8(row.three[2]));
    EXPECT_EQ(console.contains("Error 16380"), row.tooManyLines);
    // One alert for each failing call, so two for a six-line row and none otherwise.
    EXPECT_EQ(dialogs->requests.size(), row.tooManyLines ? 2 : 0);

    // Null outputs in both overloads must be accepted.
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, nullptr, nullptr);
    UText::convertWithAddress(f.address, f.voie, f.compad1, f.compad2, f.cp, f.ville, f.cedex, nullptr, nullptr,
                              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Address, FormLines, ::testing::ValuesIn(kFormLines), rowName<FormLinesCase>);

} // namespace
