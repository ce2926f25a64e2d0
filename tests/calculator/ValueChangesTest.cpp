#include "CalculatorForm.h"

#include <QRadioButton>

#include <functional>

namespace {

template <typename Widget> Widget* find(QWidget* window, const char* name)
{
    auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QRadioButton* cell(QWidget* window, const char* matrixName, int row)
{
    return find<platform::RadioMatrix>(window, matrixName)->cellAtRow(row, 0);
}

// What a screen reader's user does to tick a box or choose a radio button.
void toggleThroughAccessibility(QAbstractButton* button)
{
    QAccessibleActionInterface* actions = accessibleOf(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

struct ChangeCase
{
    const char* name;
    std::function<void(QWidget*)> change;
    const char* amount;
    bool carburantShown;
    bool carburantEnabled;
    bool electriqueEnabled;
};

void setDistanceFromCode(QWidget* window)
{
    find<QLineEdit>(window, "oKm")->setText("12000");
}

// Each change starts from the car form on the mileage scale, 5 CV, and reaches the form by another
// way than typing or clicking.
const ChangeCase kChanges[] = {
    {"DistanceThroughAccessibleValue",
     [](QWidget* window) { accessibleOf(find<QLineEdit>(window, "oKm"))->setText(QAccessible::Value, "12000"); },
     "5679 €", true, false, true},
    {"SpacedDistanceThroughAccessibleValue",
     [](QWidget* window) {
         accessibleOf(find<QLineEdit>(window, "oKm"))->setText(QAccessible::Value, QStringLiteral("12\u00a0000"));
     },
     "5679 €", true, false, true},
    {"DistanceThroughAccessibleTextInsertion",
     [](QWidget* window) {
         QAccessibleEditableTextInterface* text = accessibleOf(find<QLineEdit>(window, "oKm"))->editableTextInterface();
         ASSERT_NE(text, nullptr);
         text->insertText(0, "12000");
     },
     "5679 €", true, false, true},
    {"DistanceFromCode", setDistanceFromCode, "5679 €", true, false, true},
    {"PowerFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         find<QLineEdit>(window, "oPuissanceCV")->setText("9");
     },
     "6243 €", true, false, true},
    {"FuelScaleThroughAccessibleToggle",
     [](QWidget* window) {
         setDistanceFromCode(window);
         toggleThroughAccessibility(cell(window, "oBareme", 1));
     },
     "1512 €", true, true, false},
    {"FuelScaleFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         find<platform::RadioMatrix>(window, "oBareme")->selectCellAtRow(1, 0);
     },
     "1512 €", true, true, false},
    {"FuelFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         cell(window, "oBareme", 1)->setChecked(true);
         find<QComboBox>(window, "oCarburant")->setCurrentIndex(2);
     },
     "936 €", true, true, false},
    {"MotorcycleThroughAccessibleToggle",
     [](QWidget* window) {
         setDistanceFromCode(window);
         toggleThroughAccessibility(cell(window, "oType", 1));
     },
     "3300 €", false, false, true},
    {"MopedFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         cell(window, "oType", 2)->setChecked(true);
     },
     "2376 €", false, false, true},
    {"DisplacementUnitFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         cell(window, "oBareme", 1)->setChecked(true);
         cell(window, "oType", 1)->setChecked(true);
         find<QComboBox>(window, "oUnitePopUp")->setCurrentIndex(1);
     },
     "936 €", false, true, false},
    {"ElectricThroughAccessibleToggle",
     [](QWidget* window) {
         setDistanceFromCode(window);
         toggleThroughAccessibility(find<QCheckBox>(window, "oVehiculeElectrique"));
     },
     "6814 €", true, false, true},
    {"ElectricFromCode",
     [](QWidget* window) {
         setDistanceFromCode(window);
         find<QCheckBox>(window, "oVehiculeElectrique")->setChecked(true);
     },
     "6814 €", true, false, true},
};

void PrintTo(const ChangeCase& input, std::ostream* stream)
{
    *stream << input.name;
}

class ChangeFromAnySource : public CalculatorFormTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChangeFromAnySource, AppliesTheRulesAndTheAmount)
{
    const ChangeCase& input = GetParam();
    input.change(_window);
    EXPECT_EQ(amount(), QString::fromUtf8(input.amount));
    EXPECT_EQ(popUp("oCarburant")->isHidden(), !input.carburantShown);
    EXPECT_EQ(popUp("oCarburant")->isEnabled(), input.carburantEnabled);
    EXPECT_EQ(electrique()->isEnabled(), input.electriqueEnabled);
}

INSTANTIATE_TEST_SUITE_P(Form, ChangeFromAnySource, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorFormTest, DisplacementUnitChosenFromCodeShowsItsField)
{
    cell(_window, "oBareme", 1)->setChecked(true);
    cell(_window, "oType", 1)->setChecked(true);
    popUp("oUnitePopUp")->setCurrentIndex(1);
    EXPECT_FALSE(field("oPuissanceCC")->isHidden());
    EXPECT_TRUE(field("oPuissanceCV")->isHidden());
    EXPECT_EQ(control<QLabel>("oPuissanceLabel")->text(), "Cylindrée");
}

} // namespace
