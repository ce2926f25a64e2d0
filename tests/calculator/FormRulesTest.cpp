#include "CalculatorForm.h"

#include "platform/SystemColors.h"

#include <QAccessible>
#include <QApplication>
#include <QMap>
#include <QTest>

namespace {

const QString kKilometrageLine = QStringLiteral("Le kilométrage doit être supérieur à 0.\n");
const QString kPuissanceLine = QStringLiteral("La puissance fiscale doit être supérieure à 0.\n");
const QString kCylindreeLine = QStringLiteral("La cylindrée doit être comprise entre 50cm³ et 125cm³.\n");
const QString kBonusNotice = QStringLiteral("(bonus véhicule électrique de 20\u00a0% inclus)");

struct ControlState
{
    const char* name;
    int type;
    int bareme;
    bool uniteEnabled;
    int uniteItem;
    const char* visiblePower;
    bool powerEnabled;
    bool carburantShown;
    bool carburantEnabled;
    bool electriqueEnabled;
};

// What the vehicle and scale rules leave on screen, whichever order the user chose them in.
const ControlState kControlStates[] = {
    {"AutoBaremeKilometrique", 0, 0, false, 0, "oPuissanceCV", true, true, false, true},
    {"AutoBaremeCarburant", 0, 1, false, 0, "oPuissanceCV", true, true, true, false},
    {"MotoBaremeKilometrique", 1, 0, false, 0, "oPuissanceCV", true, false, false, true},
    {"MotoBaremeCarburant", 1, 1, true, 0, "oPuissanceCV", true, false, true, false},
    {"CyclomoteurBaremeKilometrique", 2, 0, false, 1, "oPuissanceCC", false, false, false, true},
    {"CyclomoteurBaremeCarburant", 2, 1, false, 1, "oPuissanceCC", false, false, true, false},
};

class ControlStates : public CalculatorFormTest, public ::testing::WithParamInterface<std::tuple<ControlState, bool>>
{
};

TEST_P(ControlStates, FollowTheVehicleAndScaleRules)
{
    const auto& [state, scaleFirst] = GetParam();
    // Start from another situation, so that every rule has something to change.
    clickRow("oType", state.type == 1 ? 0 : 1);
    clickRow("oBareme", 1 - state.bareme);
    if (scaleFirst) {
        clickRow("oBareme", state.bareme);
        clickRow("oType", state.type);
    } else {
        clickRow("oType", state.type);
        clickRow("oBareme", state.bareme);
    }

    EXPECT_EQ(popUp("oUnitePopUp")->isEnabled(), state.uniteEnabled);
    EXPECT_EQ(popUp("oUnitePopUp")->currentIndex(), state.uniteItem);
    const bool cv = QByteArray(state.visiblePower) == "oPuissanceCV";
    EXPECT_EQ(field("oPuissanceCV")->isHidden(), !cv);
    EXPECT_EQ(field("oPuissanceCC")->isHidden(), cv);
    EXPECT_EQ(field(state.visiblePower)->isEnabled(), state.powerEnabled);
    EXPECT_EQ(popUp("oCarburant")->isHidden(), !state.carburantShown);
    EXPECT_EQ(popUp("oCarburant")->isEnabled(), state.carburantEnabled);
    EXPECT_EQ(electrique()->isEnabled(), state.electriqueEnabled);
    EXPECT_EQ(control<QLabel>("oPuissanceLabel")->text(), cv ? "Puissance fiscale" : "Cylindrée");
    if (state.type == 2) {
        EXPECT_EQ(field("oPuissanceCC")->text(), "50");
    }
}

INSTANTIATE_TEST_SUITE_P(Form, ControlStates,
                         ::testing::Combine(::testing::ValuesIn(kControlStates), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_ScaleChosenFirst" : "_VehicleChosenFirst");
                         });

struct Situation
{
    int bareme;
    int type;
    int unite;
};

struct MoveCase
{
    const char* name;
    Situation from;
    Situation to;
};

const MoveCase kMoves[] = {
    {"CarToMotorcycle", {0, 0, 0}, {0, 1, 0}},
    {"MotorcycleToCar", {0, 1, 0}, {0, 0, 0}},
    {"CarToMoped", {0, 0, 0}, {0, 2, 0}},
    {"FuelScaleCarToMotorcycle", {1, 0, 0}, {1, 1, 0}},
    {"MotorcycleHorsepowerToDisplacement", {1, 1, 0}, {1, 1, 1}},
    {"MopedToCar", {1, 2, 0}, {1, 0, 0}},
};

void PrintTo(const MoveCase& move, std::ostream* stream)
{
    *stream << move.name;
}

class FormGeometry : public CalculatorFormTest
{
protected:
    // Where each control shown in the window lies, in window coordinates; the visible power field
    // under one name, since both fields share their place. The power caption is left out: its width
    // follows the unit it names.
    QMap<QString, QRect> placesOfShownControls() const
    {
        // The layouts and the window settle once their pending events are handled, as the event loop would.
        QCoreApplication::processEvents();
        QMap<QString, QRect> places;
        for (const char* name : {"oBareme", "oType", "uniteCaption", "oUnitePopUp", "oPuissanceCV", "oPuissanceCC",
                                 "kmCaption", "oKm", "oVehiculeElectrique", "resultCaption", "oResult", "siteWeb"}) {
            const QWidget* widget = control<QWidget>(name);
            if (widget->isHidden())
                continue;
            const QString key = QByteArray(name).startsWith("oPuissanceC") ? "power field" : name;
            places.insert(key, QRect(widget->mapTo(_window, QPoint(0, 0)), widget->size()));
        }
        return places;
    }
};

class VehicleSwitch : public FormGeometry, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(VehicleSwitch, MovesNothingShown)
{
    const MoveCase& move = GetParam();
    chooseVehicle(move.from.bareme, move.from.type, move.from.unite);
    const QMap<QString, QRect> before = placesOfShownControls();
    chooseVehicle(move.to.bareme, move.to.type, move.to.unite);
    const QMap<QString, QRect> after = placesOfShownControls();
    for (auto place = after.cbegin(); place != after.cend(); ++place) {
        if (before.contains(place.key())) {
            EXPECT_EQ(place.value(), before.value(place.key())) << place.key().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Form, VehicleSwitch, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormGeometry, MessageLinesComingAndGoingMoveNothingAboveThem)
{
    const QMap<QString, QRect> oneLine = placesOfShownControls();
    QList<QMap<QString, QRect>> later;
    typeInto("oPuissanceCV", "0");
    ASSERT_EQ(message().count('\n'), 2);
    later.append(placesOfShownControls());
    typeInto("oPuissanceCV", "5");
    ASSERT_EQ(message().count('\n'), 1);
    later.append(placesOfShownControls());
    typeInto("oKm", "12000");
    ASSERT_EQ(message(), QString());
    later.append(placesOfShownControls());
    for (auto place = oneLine.cbegin(); place != oneLine.cend(); ++place) {
        if (place.key() == "siteWeb")
            continue;
        for (const QMap<QString, QRect>& places : later)
            EXPECT_EQ(places.value(place.key()), place.value()) << place.key().toStdString();
    }
}

TEST_F(CalculatorFormTest, FirstStartShowsTheCarFormWaitingForTheDistance)
{
    EXPECT_EQ(matrix("oBareme")->selectedRow(), 0);
    EXPECT_EQ(matrix("oType")->selectedRow(), 0);
    EXPECT_EQ(field("oPuissanceCV")->text(), "5");
    EXPECT_EQ(field("oPuissanceCC")->text(), "50");
    EXPECT_TRUE(field("oPuissanceCC")->isHidden());
    EXPECT_EQ(_window->focusWidget(), field("oKm"));
    EXPECT_EQ(amount(), "- €");
    EXPECT_EQ(message(), kKilometrageLine);
    EXPECT_EQ(messageColor(), platform::systemRedColor());
}

TEST_F(CalculatorFormTest, MotorcycleUnitSwitchesThePowerField)
{
    clickRow("oBareme", 1);
    clickRow("oType", 1);
    chooseItem("oUnitePopUp", 1);
    EXPECT_FALSE(field("oPuissanceCC")->isHidden());
    EXPECT_TRUE(field("oPuissanceCV")->isHidden());
    EXPECT_EQ(control<QLabel>("oPuissanceLabel")->text(), "Cylindrée");

    chooseItem("oUnitePopUp", 0);
    EXPECT_TRUE(field("oPuissanceCC")->isHidden());
    EXPECT_EQ(control<QLabel>("oPuissanceLabel")->text(), "Puissance fiscale");

    // Back on the mileage scale a motorcycle's power is read in horsepower again.
    chooseItem("oUnitePopUp", 1);
    clickRow("oBareme", 0);
    EXPECT_EQ(popUp("oUnitePopUp")->currentIndex(), 0);
    EXPECT_FALSE(popUp("oUnitePopUp")->isEnabled());
    EXPECT_FALSE(field("oPuissanceCV")->isHidden());
}

struct ValidationCase
{
    const char* name;
    int type;
    int bareme;
    int unite;
    const char* puissance;
    const char* kilometres;
    const char* lines; // the message line, or null when the input is valid
};

const ValidationCase kValidations[] = {
    {"EmptyDistance", 0, 0, 0, "5", "", "K"},
    {"ZeroDistance", 0, 0, 0, "5", "0", "K"},
    {"NegativeDistance", 0, 0, 0, "5", "-12", "K"},
    {"NonNumericDistance", 0, 0, 0, "5", "abc", "K"},
    {"ZeroDistanceAndZeroHorsepower", 0, 0, 0, "0", "0", "KP"},
    {"EmptyHorsepower", 0, 0, 0, "", "100", "P"},
    {"NegativeHorsepowerOfAMotorcycle", 1, 0, 0, "-1", "100", "P"},
    {"DistanceWithTrailingText", 0, 0, 0, "5", "120km", nullptr},
    {"Displacement49", 1, 1, 1, "49", "100", "C"},
    {"Displacement50", 1, 1, 1, "50", "100", nullptr},
    {"Displacement125", 1, 1, 1, "125", "100", nullptr},
    {"Displacement126", 1, 1, 1, "126", "100", "C"},
    {"Displacement126AndZeroDistance", 1, 1, 1, "126", "0", "KC"},
};

class Validation : public CalculatorFormTest, public ::testing::WithParamInterface<ValidationCase>
{
};

TEST_P(Validation, ListsTheFaultsInRed)
{
    const ValidationCase& input = GetParam();
    chooseVehicle(input.bareme, input.type, input.unite);
    typeInto(puissanceField(input.unite), QString::fromLatin1(input.puissance));
    typeInto("oKm", QString::fromLatin1(input.kilometres));

    if (!input.lines) {
        EXPECT_EQ(message(), QString());
        EXPECT_NE(amount(), "- €");
        return;
    }
    QString expected;
    for (const char line : QByteArray(input.lines))
        expected += line == 'K' ? kKilometrageLine : line == 'P' ? kPuissanceLine : kCylindreeLine;
    EXPECT_EQ(message(), expected);
    EXPECT_EQ(messageColor(), platform::systemRedColor());
    EXPECT_EQ(amount(), "- €");
}

INSTANTIATE_TEST_SUITE_P(Form, Validation, ::testing::ValuesIn(kValidations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorFormTest, MopedDisplacementIsNeverEditedNorValidated)
{
    clickRow("oBareme", 1);
    clickRow("oType", 2);
    EXPECT_FALSE(field("oPuissanceCC")->isEnabled());
    typeInto("oKm", "8000");
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(amount(), "304 €");
}

TEST_F(CalculatorFormTest, ElectricBonusNoticeFollowsTheScale)
{
    typeInto("oKm", "12000");
    tickElectrique();
    EXPECT_EQ(message(), kBonusNotice);
    EXPECT_EQ(messageColor(), platform::secondaryLabelColor());
    EXPECT_EQ(amount(), "6814 €");

    clickRow("oBareme", 1);
    EXPECT_FALSE(electrique()->isEnabled());
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(amount(), "1512 €");

    clickRow("oBareme", 0);
    EXPECT_EQ(message(), kBonusNotice);
    EXPECT_EQ(amount(), "6814 €");
}

TEST_F(CalculatorFormTest, InvalidInputHidesTheBonusNotice)
{
    tickElectrique();
    typeInto("oKm", "0");
    EXPECT_EQ(message(), kKilometrageLine);
    EXPECT_EQ(messageColor(), platform::systemRedColor());
}

TEST_F(CalculatorFormTest, EveryControlHasANameForScreenReaders)
{
    const char* names[] = {"oBareme",      "oType", "oCarburant",          "oUnitePopUp", "oPuissanceCV",
                           "oPuissanceCC", "oKm",   "oVehiculeElectrique", "oResult"};
    for (const char* name : names) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << name;
    }
    // The amount is read as it changes, with what it is.
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(control<QWidget>("oResult"));
    typeInto("oKm", "12000");
    EXPECT_EQ(result->text(QAccessible::Name), "5679 €");
    EXPECT_EQ(result->text(QAccessible::Description), "Montant déductible");
}

TEST_F(CalculatorFormTest, WebSiteButtonOpensTheHomePageWithTheCampaign)
{
    QTest::mouseClick(control<QWidget>("siteWeb"), Qt::LeftButton);
    ASSERT_EQ(workspace->openedUrls.size(), 1);
    EXPECT_EQ(workspace->openedUrls.first().toString(), "https://www.brenvik.fr/?mtm_campaign=BV-Odovia");
}

TEST_F(CalculatorFormTest, ClosingTheWindowReleasesTheControllerAndQuits)
{
    _window->close();
    EXPECT_EQ(terminationRequests, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(_controller.isNull());
}

} // namespace
