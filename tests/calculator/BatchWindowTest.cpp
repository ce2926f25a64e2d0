#include "CalculatorForm.h"

#include "calculator/BatchCalculation.h"

namespace {

struct WindowChoice
{
    const char* name;
    int bareme;
    int type;
    int unite;
    int carburant;
    const char* puissance;
    const char* kilometres;
    bool electrique;
};

const WindowChoice kChoices[] = {
    {"AutoMileage", 0, 0, 0, 0, "5", "12 000", false},
    {"AutoMileageElectrique", 0, 0, 0, 0, "6", "4000", true},
    {"AutoGazole", 1, 0, 0, 0, "3", "10000", false},
    {"AutoSuper", 1, 0, 0, 1, "8", "10000", false},
    {"AutoGpl", 1, 0, 0, 2, "12", "10000", false},
    {"MotoMileage", 0, 1, 0, 0, "2", "2500", false},
    {"MotoFuelCV", 1, 1, 0, 0, "6", "8000", false},
    {"MotoFuelCC", 1, 1, 1, 0, "100", "8000", false},
    {"MotoFuelCCRefused", 1, 1, 1, 0, "49", "8000", false},
    {"CyclomoteurMileage", 0, 2, 1, 0, "", "7000", false},
    {"NoDistance", 0, 0, 0, 0, "5", "", false},
};

class BatchAsTheWindow : public CalculatorFormTest, public ::testing::WithParamInterface<WindowChoice>
{
};

// The file's values are the titles the window shows: read from its controls, they give its amount and
// its message.
TEST_P(BatchAsTheWindow, ReadsTheWindowsTitlesAndComputesItsAmount)
{
    const WindowChoice& choice = GetParam();
    chooseVehicle(choice.bareme, choice.type, choice.unite);
    if (choice.bareme == 1 && choice.type == 0)
        chooseItem("oCarburant", choice.carburant);
    if (choice.type != 2)
        typeInto(puissanceField(choice.unite), QString::fromUtf8(choice.puissance));
    if (choice.electrique)
        tickElectrique();
    typeInto("oKm", QString::fromUtf8(choice.kilometres));

    QStringList values(BatchCalculation::ColumnCount);
    values[BatchCalculation::Bareme] = matrix("oBareme")->cellTitles().at(choice.bareme);
    values[BatchCalculation::Vehicule] = matrix("oType")->cellTitles().at(choice.type);
    values[BatchCalculation::Carburant] = popUp("oCarburant")->itemText(choice.carburant);
    values[BatchCalculation::Unite] = popUp("oUnitePopUp")->itemText(choice.unite);
    values[BatchCalculation::Puissance] = QString::fromUtf8(choice.puissance);
    values[BatchCalculation::Kilometres] = QString::fromUtf8(choice.kilometres);
    values[BatchCalculation::Electrique] = choice.electrique ? QStringLiteral("Oui") : QString();
    const BatchRowResult result = BatchCalculation().evaluate(values);

    if (result.montant < 0) {
        EXPECT_EQ(amount(), QStringLiteral("- €"));
        EXPECT_EQ(result.message, message().trimmed().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    } else {
        EXPECT_EQ(amount(), QStringLiteral("%1 €").arg(result.montant)) << result.message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, BatchAsTheWindow, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
