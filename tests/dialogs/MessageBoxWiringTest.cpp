#include "dialogs/BVAlert.h"
#include "platform/DialogPresenter.h"
#include "support/Isolation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// The real presenter, with whatever the test does to the box while it is on screen.
class MessageBoxWiringTest : public IsolatedTest
{
protected:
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
    const qsizetype pressed = runReal(alert, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(pressed, 0);
}

TEST_F(MessageBoxWiringTest, ReturnDoesNotChooseAClearedButton)
{
    const auto alert =
        BVAlert::alertWithMessageDestructiveSecondButton("m", "i", "kBoutonEnregistrer", "kBoutonPasEnregistrer");
    const qsizetype pressed = runReal(alert, [](QMessageBox* box) {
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

} // namespace
