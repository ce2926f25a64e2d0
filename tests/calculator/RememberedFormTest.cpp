#include "CalculatorForm.h"

#include "platform/UserDefaults.h"

#include <QApplication>

namespace {

TEST_F(CalculatorFormTest, ComesBackAsTheUserLeftIt)
{
    clickRow("oBareme", 1);
    clickRow("oType", 1);
    chooseItem("oUnitePopUp", 1);
    typeInto("oPuissanceCC", "125");
    typeInto("oKm", "8000");
    ASSERT_EQ(amount(), "624 €");
    _window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::userDefaults()->value("BVPref WMain").toStringList(),
              (QStringList{"1", "Gazole", "1", "125", "5", "cm³"}));

    _controller = new WMain();
    _window = _controller->window();
    _window->show();
    EXPECT_EQ(matrix("oBareme")->selectedRow(), 1);
    EXPECT_EQ(matrix("oType")->selectedRow(), 1);
    EXPECT_EQ(popUp("oUnitePopUp")->currentIndex(), 1);
    EXPECT_TRUE(popUp("oUnitePopUp")->isEnabled());
    EXPECT_FALSE(field("oPuissanceCC")->isHidden());
    EXPECT_EQ(field("oPuissanceCC")->text(), "125");
    // The distance is not remembered.
    EXPECT_EQ(field("oKm")->text(), "");
    typeInto("oKm", "8000");
    EXPECT_EQ(amount(), "624 €");
}

TEST_F(CalculatorFormTest, ElectricBoxIsNotRemembered)
{
    tickElectrique();
    _window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _controller = new WMain();
    _window = _controller->window();
    EXPECT_FALSE(electrique()->isChecked());
}

TEST_F(CalculatorFormTest, StoredChoicesOfAnOlderFormAreDropped)
{
    _window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::userDefaults()->setValue("BVPref WMain", QStringList{"1", "GPL", "2", "90"});
    _controller = new WMain();
    _window = _controller->window();
    EXPECT_EQ(matrix("oBareme")->selectedRow(), 0);
    EXPECT_EQ(matrix("oType")->selectedRow(), 0);
    EXPECT_EQ(field("oPuissanceCV")->text(), "5");
}

class ReopenedForm : public CalculatorFormTest, public ::testing::WithParamInterface<std::tuple<int, int, int>>
{
};

// Whatever was stored, the caption above the power field names the unit of the field shown under it.
TEST_P(ReopenedForm, CaptionNamesTheUnitOfThePowerField)
{
    const auto [bareme, type, unite] = GetParam();
    _window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::userDefaults()->setValue(
        "BVPref WMain",
        QStringList{QString::number(bareme), "Gazole", QString::number(type), "100", "7", unite == 1 ? "cm³" : "CV"});
    _controller = new WMain();
    _window = _controller->window();
    _window->show();

    // Only a motorcycle on the fuel scale keeps the unit it was left with.
    const int expectedUnite = type == 2 ? 1 : type == 1 && bareme == 1 ? unite : 0;
    EXPECT_EQ(popUp("oUnitePopUp")->currentIndex(), expectedUnite);
    EXPECT_EQ(field("oPuissanceCC")->isHidden(), expectedUnite != 1);
    EXPECT_EQ(field("oPuissanceCV")->isHidden(), expectedUnite != 0);
    EXPECT_EQ(control<QLabel>("oPuissanceLabel")->text(), expectedUnite == 1 ? "Cylindrée" : "Puissance fiscale");
}

std::string nameOfStoredForm(const ::testing::TestParamInfo<std::tuple<int, int, int>>& info)
{
    const char* baremes[] = {"BaremeKilometrique", "BaremeCarburant"};
    const char* types[] = {"Auto", "Moto", "Cyclomoteur"};
    const char* unites[] = {"StoredCV", "StoredCm3"};
    const auto [bareme, type, unite] = info.param;
    return std::string(types[type]) + baremes[bareme] + unites[unite];
}

INSTANTIATE_TEST_SUITE_P(Form, ReopenedForm,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1, 2),
                                            ::testing::Values(0, 1)),
                         nameOfStoredForm);

} // namespace
