#include "CalculatorForm.h"

#include <QTest>

namespace {

struct AmountCase
{
    const char* name;
    int bareme;    // 0 mileage allowance, 1 fuel
    int type;      // 0 car, 1 motorcycle, 2 moped
    int unite;     // motorcycle on the fuel scale: 0 CV, 1 cm³
    int carburant; // car on the fuel scale
    int puissance; // typed into the visible power field; ignored for a moped
    int kilometres;
    bool electrique;
    const char* shown;
};

const AmountCase kAmounts[] = {
    {"Auto5CV12000km", 0, 0, 0, 0, 5, 12000, false, "5679 €"},
    {"Auto5CV12000kmElectrique", 0, 0, 0, 0, 5, 12000, true, "6814 €"},
    {"Auto2CV5000kmFirstBracket", 0, 0, 0, 0, 2, 5000, false, "2645 €"},
    {"Auto5CV5001kmSecondBracket", 0, 0, 0, 0, 5, 5001, false, "3180 €"},
    {"Auto9CV20001kmThirdBracketLastRow", 0, 0, 0, 0, 9, 20001, false, "9400 €"},
    {"Auto3CV20000kmSecondBracket", 0, 0, 0, 0, 3, 20000, false, "7385 €"},
    {"Auto3CV20001kmThirdBracket", 0, 0, 0, 0, 3, 20001, false, "7400 €"},
    {"Auto15CV30000kmLastRow", 0, 0, 0, 0, 15, 30000, false, "14100 €"},
    {"Auto7CV1km", 0, 0, 0, 0, 7, 1, false, "0 €"},
    {"Moto4CV4000km", 0, 1, 0, 0, 4, 4000, false, "1486 €"},
    {"Moto2CV2500kmElectrique", 0, 1, 0, 0, 2, 2500, true, "1184 €"},
    {"Cyclomoteur7000km", 0, 2, 0, 0, 0, 7000, false, "1386 €"},
    {"CarburantAuto6CVSuper15000km", 1, 0, 0, 1, 6, 15000, false, "2175 €"},
    {"CarburantAuto3CVGazole10000kmNotLostToRounding", 1, 0, 0, 0, 3, 10000, false, "1020 €"},
    {"CarburantAuto15CVGazole10000kmLastColumn", 1, 0, 0, 0, 15, 10000, false, "1880 €"},
    {"CarburantMoto125cc8000km", 1, 1, 1, 0, 125, 8000, false, "624 €"},
    {"CarburantMoto5CV8000km", 1, 1, 0, 0, 5, 8000, false, "784 €"},
    {"CarburantMoto6CV8000km", 1, 1, 0, 0, 6, 8000, false, "1088 €"},
    {"CarburantCyclomoteur8000km", 1, 2, 0, 0, 0, 8000, false, "304 €"},
};

class AmountThroughWindow : public CalculatorFormTest, public ::testing::WithParamInterface<AmountCase>
{
};

TEST_P(AmountThroughWindow, ShowsTheDeductibleAmount)
{
    const AmountCase& request = GetParam();
    chooseVehicle(request.bareme, request.type, request.unite);
    if (request.bareme == 1 && request.type == 0)
        chooseItem("oCarburant", request.carburant);
    if (request.type != 2)
        typeInto(puissanceField(request.unite), QString::number(request.puissance));
    if (request.electrique)
        tickElectrique();
    typeInto("oKm", QString::number(request.kilometres));

    EXPECT_EQ(amount(), QString::fromUtf8(request.shown));
}

INSTANTIATE_TEST_SUITE_P(Bareme, AmountThroughWindow, ::testing::ValuesIn(kAmounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorFormTest, RecomputesAtEveryKeystroke)
{
    QStringList shown;
    QLineEdit* km = field("oKm");
    km->setFocus();
    for (const char* key : {"1", "2", "0", "0", "0"}) {
        QTest::keyClicks(km, QString::fromLatin1(key));
        shown.append(amount());
    }
    EXPECT_EQ(shown, (QStringList{"0 €", "7 €", "76 €", "763 €", "5679 €"}));
}

} // namespace
