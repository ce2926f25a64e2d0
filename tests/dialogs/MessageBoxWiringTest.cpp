/*
 * Drives the real QMessageBox presenter to check how a request becomes a box on screen. The checks
 * cover button roles and colour, what Return, Escape and closing choose, the coloured scrolling
 * text, and the left-to-right order of buttons under each platform's button-box layout. runReal
 * queues a zero timer before the blocking runModal call. When the timer fires inside the modal
 * loop, it finds the active modal box, lets the test act on it, and closes the box if it is still
 * open. The index that runModal returns is then compared, while the sheet test uses beginSheet and
 * its callback instead.
 */
#include "dialogs/BVAlert.h"
#include "dialogs/LegacyPanel.h"
#include "platform/DialogPresenter.h"
#include "support/Isolation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// The real presenter, with whatever the test does to the box while it is on screen.
class MessageBoxWiringTest : public IsolatedTest
{
protected:
    // The timer has to be queued before runModal, because runModal does not return until the box
    // closes. The lambda's ASSERT only leaves the lambda; the done(0) that follows keeps a
    // leftover box from blocking the test.
    qsizetype runReal(const platform::DialogRequest& request, std::function<void(QMessageBox*)> whileShown)
    {
        QTimer::singleShot(0, [whileShown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            whileShown(box);
            // Whatever happened, the box must not outlive the test.
            if (box->isVisible())
                box->done(0);
        });
        return platform::MessageBoxPresenter().runModal(request);
    }

    // Gives nullptr when no button has the title, or when the button found is not a QPushButton.
    static QPushButton* buttonTitled(QMessageBox* box, const QString& title)
    {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == title)
                return qobject_cast<QPushButton*>(button);
        }
        return nullptr;
    }
};

TEST_F(MessageBoxWiringTest, ButtonsCarryTheirRoles)
{
    const auto alert =
        BVAlert::alertWithMessageDestructiveSecondButton("m", "i", "kBoutonEnregistrer", "kBoutonPasEnregistrer");
    const qsizetype pressed = runReal(alert, [](QMessageBox* box) {
        QPushButton* save = buttonTitled(box, "Enregistrer");
        QPushButton* discard = buttonTitled(box, "Ne pas enregistrer");
        ASSERT_TRUE(save && discard);
        // The discard button is expected to carry DestructiveRole and red text. Clicking it
        // answers 1, its place in the request and not in the box.
        EXPECT_EQ(box->buttonRole(discard), QMessageBox::DestructiveRole);
        EXPECT_EQ(discard->palette().color(QPalette::ButtonText), QColor(Qt::red));
        EXPECT_NE(box->buttonRole(save), QMessageBox::DestructiveRole);
        QTest::mouseClick(discard, Qt::LeftButton);
    });
    EXPECT_EQ(pressed, 1);
}

TEST_F(MessageBoxWiringTest, ReturnChoosesTheDefaultFirstButton)
{
    const auto alert = BVAlert::alertWithMessage("m", "i", "kBoutonOui", "kBoutonSupprimer", "kBoutonAnnuler");
    // Return chooses the first button (index 0), even with a destructive second button.
    const qsizetype pressed = runReal(alert, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(pressed, 0);
}

TEST_F(MessageBoxWiringTest, ReturnDoesNotChooseAClearedButton)
{
    const auto alert =
        BVAlert::alertWithMessageDestructiveSecondButton("m", "i", "kBoutonEnregistrer", "kBoutonPasEnregistrer");
    const qsizetype pressed = runReal(alert, [](QMessageBox* box) {
        // The first button of this alert has its key equivalent cleared, so Return must leave the
        // box open. The click then answers 1.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(box->isVisible());
        QTest::mouseClick(buttonTitled(box, "Ne pas enregistrer"), Qt::LeftButton);
    });
    EXPECT_EQ(pressed, 1);
}

TEST_F(MessageBoxWiringTest, ScrollingTextIsColouredInTheBox)
{
    platform::DialogRequest request;
    platform::ScrollingText text;
    text.text = "avant VERT après";
    text.frame = QRectF(20, 61, 400, 210);
    // Start 6 and length 4 cover "VERT" at positions 6 to 9. Position 8 falls inside that passage
    // and position 2 falls in "avant". The frame width of 400 sets the view's minimum width.
    text.colouredPassage = platform::ScrollingText::Passage{6, 4, QColor(Qt::green)};
    request.scrollingText = text;
    runReal(request, [](QMessageBox* box) {
        auto* view = box->findChild<QTextEdit*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->toPlainText(), "avant VERT après");
        EXPECT_GE(view->minimumWidth(), 400);
        QTextCursor cursor(view->document());
        cursor.setPosition(8);
        EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::green));
        cursor.setPosition(2);
        EXPECT_NE(cursor.charFormat().foreground().color(), QColor(Qt::green));
    });
}

struct OrderCase
{
    const char* name;
    std::function<platform::DialogRequest()> build;
};

const OrderCase kOrders[] = {
    {"ThreePlainButtons",
     [] {
         return BVAlert::alertWithMessage("m", "i", {"A", "B", "C"});
     }},
    {"DestructiveFirst",
     [] { return BVAlert::alertWithMessageDestructiveFirstButton("m", "i", "kBoutonSupprimer", "kBoutonAnnuler"); }},
    {"DestructiveSecondAndThird",
     [] { return BVAlert::alertWithMessage("m", "i", "kBoutonOui", "kBoutonSupprimer", "BVBtnDesactiver"); }},
    {"LegacyPanelOfThree",
     [] { return LegacyPanel("t", "m", "kBoutonOui", "kBoutonAnnuler", "kBoutonNon").request(); }},
};

struct LayoutCase
{
    const char* name;
    QDialogButtonBox::ButtonLayout layout;
};

// One row for each QDialogButtonBox convention, so the order test does not depend on the platform
// it runs on.
const LayoutCase kButtonLayouts[] = {
    {"Windows", QDialogButtonBox::WinLayout},     {"Mac", QDialogButtonBox::MacLayout},
    {"Kde", QDialogButtonBox::KdeLayout},         {"Gnome", QDialogButtonBox::GnomeLayout},
    {"Android", QDialogButtonBox::AndroidLayout},
};

// A style that lays button boxes out by the given convention.
class ButtonLayoutStyle final : public QProxyStyle
{
public:
    explicit ButtonLayoutStyle(QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(QStyleFactory::create("Fusion")), _layout(layout)
    {
    }

    // Only the button-box layout hint is changed; every other hint comes from Fusion.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return _layout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QDialogButtonBox::ButtonLayout _layout;
};

class ButtonOrder : public MessageBoxWiringTest, public ::testing::WithParamInterface<std::tuple<LayoutCase, OrderCase>>
{
protected:
    // The current style name is saved before a new style is installed, and TearDown sets that name
    // back. QApplication takes ownership of the style passed to setStyle.
    void SetUp() override
    {
        MessageBoxWiringTest::SetUp();
        _styleName = QApplication::style()->name();
        QApplication::setStyle(new ButtonLayoutStyle(std::get<LayoutCase>(GetParam()).layout));
    }

    void TearDown() override
    {
        QApplication::setStyle(_styleName);
        MessageBoxWiringTest::TearDown();
    }

private:
    QString _styleName;
};

// Under every layout, the first request button must be rightmost and each later button further
// left, whatever the convention would order by role.
TEST_P(ButtonOrder, FirstButtonRightmostEachFurtherOneToTheLeft)
{
    const platform::DialogRequest request = std::get<OrderCase>(GetParam()).build();
    ASSERT_GE(request.buttons.size(), 2);
    runReal(request, [&request](QMessageBox* box) {
        QList<int> lefts;
        for (const platform::DialogButton& button : request.buttons) {
            QPushButton* shown = buttonTitled(box, button.title);
            ASSERT_NE(shown, nullptr) << button.title.toStdString();
            EXPECT_TRUE(shown->isVisible()) << button.title.toStdString();
            // Mapping to the box gives x in one coordinate system, even for buttons inside nested
            // layouts.
            lefts.append(shown->mapTo(box, QPoint(0, 0)).x());
        }
        for (qsizetype i = 1; i < lefts.size(); ++i)
            EXPECT_LT(lefts[i], lefts[i - 1]) << request.buttons[i].title.toStdString() << " is not left of "
                                              << request.buttons[i - 1].title.toStdString();
    });
}

// Five layouts times four request builders give 20 cases, named by joining the two names, such as
// "WindowsThreePlainButtons".
INSTANTIATE_TEST_SUITE_P(MessageBox, ButtonOrder,
                         ::testing::Combine(::testing::ValuesIn(kButtonLayouts), ::testing::ValuesIn(kOrders)),
                         [](const auto& info) {
                             return std::string(std::get<LayoutCase>(info.param).name) +
                                    std::get<OrderCase>(info.param).name;
                         });

struct DismissalCase
{
    const char* name;
    std::function<platform::DialogRequest()> build;
    // Both dismissal routes are expected to give the same answer.
    bool byEscape; // else the window manager closes the box
    qsizetype answer;
};

const auto removal = [] {
    return BVAlert::alertWithMessageDestructiveFirstButton("m", "i", "kBoutonSupprimer", "kBoutonAnnuler");
};
const auto questionWithCancel = [] {
    return LegacyPanel("t", "m", "kBoutonOui", "kBoutonAnnuler", "kBoutonNon").request();
};
const auto withoutCancel = [] { return BVAlert::alertWithMessage("m", "i", {"kBoutonOui", "kBoutonNon", "C"}); };
const auto oneButton = [] { return BVAlert::alertWithMessage("m", "i", {"kBoutonOK"}); };

// Expected answers: 1 where the builder includes a cancel button, -1 for several buttons without
// one, and 0 when the only button is the one chosen.
const DismissalCase kDismissals[] = {
    {"EscapeChoosesCancelAfterTheFirstButton", removal, true, 1},
    {"CloseChoosesCancelAfterTheFirstButton", removal, false, 1},
    {"EscapeChoosesCancelAmongThree", questionWithCancel, true, 1},
    {"CloseChoosesCancelAmongThree", questionWithCancel, false, 1},
    {"EscapeWithoutCancelClosesWithoutAButton", withoutCancel, true, -1},
    {"CloseWithoutCancelClosesWithoutAButton", withoutCancel, false, -1},
    {"EscapeChoosesTheOnlyButton", oneButton, true, 0},
    {"CloseChoosesTheOnlyButton", oneButton, false, 0},
};

class Dismissal : public MessageBoxWiringTest, public ::testing::WithParamInterface<DismissalCase>
{
};

TEST_P(Dismissal, AnswersAsThePlatformDoes)
{
    const bool byEscape = GetParam().byEscape;
    const qsizetype pressed = runReal(GetParam().build(), [byEscape](QMessageBox* box) {
        if (byEscape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        // The box must be gone right after the key press or close, not later from the cleanup in
        // runReal.
        EXPECT_FALSE(box->isVisible());
    });
    EXPECT_EQ(pressed, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(MessageBox, Dismissal, ::testing::ValuesIn(kDismissals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxWiringTest, ClosingASheetAnswersItsCancelButton)
{
    QWidget window;
    window.show();
    platform::DialogRequest sheet = removal();
    sheet.window = &window;
    platform::MessageBoxPresenter presenter;
    QList<qsizetype> answers;
    // beginSheet returns without waiting. The box is found as a child of the window, and closing
    // it must call the handler once with the cancel index, 1, and then clear the window's sheet.
    presenter.beginSheet(sheet, [&answers](qsizetype index) { answers.append(index); });
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    box->close();
    EXPECT_EQ(answers, QList<qsizetype>{1});
    EXPECT_FALSE(presenter.windowHasSheet(&window));
}

} // namespace
