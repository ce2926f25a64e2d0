#include "CalculatorForm.h"

#include "platform/UserDefaults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// How the French locale groups thousands when it writes a number.
const QString kGrouped12000 = QStringLiteral("12\u202f000");

struct SpaceCase
{
    const char* name;
    char16_t space;
};

const SpaceCase kSpaces[] = {
    {"PlainSpace", u' '},
    {"NoBreakSpace", u'\u00a0'},
    {"NarrowNoBreakSpace", u'\u202f'},
};

void PrintTo(const SpaceCase& input, std::ostream* stream)
{
    *stream << input.name;
}

// The form opens on the car, 5 CV, on the mileage scale.
class SpacedDistance : public CalculatorFormTest, public ::testing::WithParamInterface<SpaceCase>
{
protected:
    static QString distance() { return QStringLiteral("12") + QChar(GetParam().space) + QStringLiteral("000"); }
};

TEST_P(SpacedDistance, TypedKeyByKeyIsReadWholeAtEveryKeystroke)
{
    QLineEdit* km = field("oKm");
    km->setFocus();
    QStringList shown;
    for (const QChar key : distance()) {
        typeKeys(km, QString(key));
        shown.append(amount());
    }
    EXPECT_EQ(km->text(), distance());
    EXPECT_EQ(shown, (QStringList{"0 €", "7 €", "7 €", "76 €", "763 €", "5679 €"}));
    EXPECT_EQ(message(), QString());
}

TEST_P(SpacedDistance, PastedIsReadWhole)
{
    QGuiApplication::clipboard()->setText(distance());
    QLineEdit* km = field("oKm");
    km->setFocus();
    QTest::keyClick(km, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(km->text(), distance());
    EXPECT_EQ(amount(), "5679 €");
    EXPECT_EQ(message(), QString());
}

TEST_P(SpacedDistance, ShowsGroupedWhenEditingEnds)
{
    typeInto("oKm", distance());
    QTest::keyClick(field("oKm"), Qt::Key_Return);
    EXPECT_EQ(field("oKm")->text(), kGrouped12000);
    EXPECT_EQ(amount(), "5679 €");
}

INSTANTIATE_TEST_SUITE_P(Form, SpacedDistance, ::testing::ValuesIn(kSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroying the window ends the field's editing, and the formatter rewrites the number grouped: that
// change must not reach the controller being destroyed (a use after free under the sanitizers).
TEST_F(CalculatorFormTest, ControllerDestroyedWhileAFieldAwaitsGrouping)
{
    typeInto("oPuissanceCV", "0"); // the window then holds a validation message
    typeInto("oKm", "12000");
    ASSERT_EQ(field("oKm")->text(), "12000");
    ASSERT_TRUE(field("oKm")->hasFocus());
    delete _controller.data();
    EXPECT_TRUE(_controller.isNull());
}

TEST_F(CalculatorFormTest, UnitTypedAfterTheDistanceIsRefused)
{
    typeInto("oKm", "12 000 km");
    EXPECT_EQ(field("oKm")->text(), "12 000 ");
    EXPECT_EQ(amount(), "5679 €");
}

// A power shown grouped is remembered as shown and read whole when it comes back.
TEST_F(CalculatorFormTest, GroupedHorsepowerComesBackWhole)
{
    const QString grouped = QStringLiteral("1\u202f000");
    typeInto("oPuissanceCV", "1000");
    typeInto("oKm", "12000");
    EXPECT_EQ(field("oPuissanceCV")->text(), grouped);
    ASSERT_EQ(amount(), "6243 €");
    _window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::userDefaults()->value("BVPref WMain").toStringList().value(4), grouped);

    _controller = new WMain();
    _window = _controller->window();
    _window->show();
    EXPECT_EQ(field("oPuissanceCV")->text(), grouped);
    typeInto("oKm", "12000");
    EXPECT_EQ(amount(), "6243 €");
}

} // namespace
