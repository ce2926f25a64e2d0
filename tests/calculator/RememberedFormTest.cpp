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

} // namespace
