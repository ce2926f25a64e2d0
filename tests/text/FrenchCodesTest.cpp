#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

namespace {

struct Insee
{
    const char* name;
    QString postalCode;
    QString commune;
    QString code;
};

class InseeCodeTest : public IsolatedTest, public ::testing::WithParamInterface<Insee>
{
};

TEST_P(InseeCodeTest, BuildsTheCode)
{
    const Insee row = GetParam();
    const QString code = UText::createCodeINSEE(row.postalCode, row.commune);
    EXPECT_EQ(code, row.code);
    EXPECT_FALSE(code.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Communes, InseeCodeTest,
    ::testing::Values(Insee{"CorseDuSud", "20000", "004", "2A004"}, Insee{"HauteCorse", "20200", "033", "2B033"},
                      Insee{"Guadeloupe", "97100", "105", "97105"}, Insee{"Paris", "75001", "056", "75056"},
                      Insee{"Mayotte", "97600", "611", "97611"}, Insee{"WallisEtFutuna", "98600", "201", "98601"},
                      Insee{"Ain", "01000", "053", "01053"}, Insee{"CorsicanNumberNotDigits", "20000", "0a4", "2B0a4"},
                      Insee{"ShortCommune", "75001", "56", ""}, Insee{"LongCommune", "75001", "0056", ""},
                      Insee{"ShortPostalCode", "7500", "056", ""}, Insee{"NilPostalCode", QString(), "056", ""},
                      Insee{"NilCommune", "75001", QString(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The commune numbers that Corsican postal codes send to Corse-du-Sud.
const QStringList kCorseDuSud = {
    "001", "004", "006", "008", "011", "014", "017", "018", "019", "021", "022", "024", "026", "027", "028", "031",
    "032", "035", "038", "040", "041", "048", "056", "060", "061", "062", "064", "065", "066", "070", "071", "085",
    "089", "090", "091", "092", "094", "098", "099", "100", "103", "104", "108", "114", "115", "117", "118", "119",
    "127", "128", "129", "130", "131", "132", "133", "139", "141", "142", "144", "146", "154", "158", "160", "163",
    "174", "181", "186", "189", "191", "196", "197", "198", "200", "203", "204", "209", "211", "212", "215", "228",
    "232", "240", "247", "249", "253", "254", "258", "259", "262", "266", "268", "269", "270", "271", "272", "276",
    "278", "279", "282", "284", "285", "288", "295", "300", "308", "310", "312", "322", "323", "324", "326", "330",
    "331", "336", "345", "348", "349", "351", "357", "358", "359", "360", "362", "363"};

class CorsicaTest : public IsolatedTest
{
};

TEST_F(CorsicaTest, EveryNumberGoesToItsDepartment)
{
    ASSERT_EQ(kCorseDuSud.size(), 124);
    for (int number = 0; number < 1000; ++number) {
        const QString commune = QStringLiteral("%1").arg(number, 3, 10, QChar('0'));
        const QString department = kCorseDuSud.contains(commune) ? "2A" : "2B";
        EXPECT_EQ(UText::createCodeINSEE("20090", commune), department + commune);
    }
}

struct VatSplit
{
    const char* name;
    QString number;
    bool french;
    qint64 result;
    QString prefix;
    QString ident;
};

class VatNumberTest : public IsolatedTest, public ::testing::WithParamInterface<VatSplit>
{
};

TEST_P(VatNumberTest, SplitsAfterThePrefix)
{
    const VatSplit row = GetParam();
    QString prefix = "unset";
    QString ident = "unset";
    EXPECT_EQ(UText::VATNumber(row.number, row.french, &prefix, &ident), row.result);
    EXPECT_EQ(prefix, row.prefix);
    EXPECT_FALSE(prefix.isNull());
    EXPECT_EQ(ident, row.ident);
    EXPECT_FALSE(ident.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, VatNumberTest,
    ::testing::Values(VatSplit{"FrenchCompany", "FR40303265045", true, 0, "FR40", "303265045"},
                      VatSplit{"ForeignCompany", "DE123456789", false, 0, "DE", "123456789"},
                      VatSplit{"FrenchNumberOfAForeignCompany", "FR40303265045", false, 0, "FR", "40303265045"},
                      VatSplit{"JustThePrefix", "FR40", true, 0, "FR40", ""},
                      VatSplit{"ShortFrench", "FR4", true, 1, "FR4", ""},
                      VatSplit{"ShortForeign", "D", false, 1, "D", ""}, VatSplit{"Empty", "", false, 1, "", ""},
                      VatSplit{"Nil", QString(), true, 1, "", ""},
                      // No character is checked: whatever stands there is split.
                      VatSplit{"NotAVatNumber", "12 34-56", true, 0, "12 3", "4-56"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VatNumber, OutParametersAreOptional)
{
    EXPECT_EQ(UText::VATNumber("FR40303265045", true, nullptr, nullptr), 0);
    EXPECT_EQ(UText::VATNumber("FR", true, nullptr, nullptr), 1);
}

} // namespace
