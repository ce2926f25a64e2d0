/*
 * Checks what BVAlert builds and returns: button titles in order, the destructive and
 * key-equivalent-cleared flags per button, localized texts, and the response codes of its display
 * calls. Each kLayouts row builds a request and lists the expected per-button values, which
 * AlertLayout compares in button order. Other tests queue answers on dialogs, or answer a pending
 * sheet from a timer, and read the code that comes back. SheetThatWaits runs under each presenter
 * and quits the application while a sheet is still waiting.
 */
#include "dialogs/BVAlert.h"
#include "platform/DialogPresenter.h"
#include "support/EachPresenter.h"
#include "support/Isolation.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace {

// The three lists give the expected value for each button, in the order the request holds the
// buttons.
struct LayoutCase
{
    const char* name;
    std::function<platform::DialogRequest()> build;
    QStringList titles;
    QList<bool> destructive;
    QList<bool> keyEquivalentCleared;
};

const LayoutCase kLayouts[] = {
    {"PlainButtons",
     [] {
         // Keys such as "kBoutonOui" are expected to appear localized, as "Oui", while "Autre" is
         // expected to appear unchanged.
         return BVAlert::alertWithMessage("kTitreErreur", "Détail", {"kBoutonOui", "kBoutonNon", "Autre"});
     },
     {"Oui", "Non", "Autre"},
     {false, false, false},
     {false, false, false}},
    {"DestructiveFirst",
     [] { return BVAlert::alertWithMessageDestructiveFirstButton("m", "i", "kBoutonSupprimer", "kBoutonAnnuler"); },
     {"Supprimer", "Annuler"},
     {true, false},
     {true, false}},
    {"DestructiveSecond",
     [] {
         // Here the second button is destructive, yet the first button is the one expected to have
         // its key equivalent cleared. The next row marks the second and third buttons destructive
         // and clears no key equivalent.
         return BVAlert::alertWithMessageDestructiveSecondButton("m", "i", "kBoutonEnregistrer",
                                                                 "kBoutonPasEnregistrer");
     },
     {"Enregistrer", "Ne pas enregistrer"},
     {false, true},
     {true, false}},
    {"DestructiveSecondAndThird",
     [] { return BVAlert::alertWithMessage("m", "i", "kBoutonAnnuler", "kBoutonSupprimer", "BVBtnDesactiver"); },
     {"Annuler", "Supprimer", "Désactiver"},
     {false, true, true},
     {false, false, false}},
};

class AlertLayout : public IsolatedTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(AlertLayout, ButtonsInOrderWithTheirRoles)
{
    // Each row's build runs only here, inside the fixture, so that localization applies to it.
    const platform::DialogRequest alert = GetParam().build();
    EXPECT_EQ(alert.kind, platform::DialogKind::Alert);
    QStringList titles;
    QList<bool> destructive, cleared;
    for (const platform::DialogButton& button : alert.buttons) {
        titles.append(button.title);
        destructive.append(button.destructive);
        cleared.append(button.keyEquivalentCleared);
    }
    EXPECT_EQ(titles, GetParam().titles);
    EXPECT_EQ(destructive, GetParam().destructive);
    EXPECT_EQ(cleared, GetParam().keyEquivalentCleared);
}

INSTANTIATE_TEST_SUITE_P(BVAlert, AlertLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, AlertTextsAreLocalizedOrShownUnchanged)
{
    const platform::DialogRequest alert = BVAlert::alertWithMessage("kTitreErreur", "Texte libre", {});
    EXPECT_EQ(alert.messageText, "Erreur");
    EXPECT_EQ(alert.informativeText, "Texte libre");
}

// Each queued answer is the index of the pressed button, and the code returned is 1000 plus that
// index: 0, 1 and 2 give 1000, 1001 and 1002.
TEST_F(IsolatedTest, ResponseCodesCountFromTheFirstButton)
{
    dialogs->answers = {0, 1, 2, 0};
    EXPECT_EQ(BVAlert::displayWithMessage("m", "i", {"a", "b", "c"}), 1000);
    EXPECT_EQ(BVAlert::displayWithMessageDestructiveFirstButton("m", "i", "a", "b"), 1001);
    EXPECT_EQ(BVAlert::displayWithMessage("m", "i", "a", "b", "c"), 1002);
    // No title: the platform's single default button.
    EXPECT_EQ(BVAlert::displayWithMessage("m", "i", QStringList()), 1000);
    EXPECT_TRUE(dialogs->requests.last().buttons.isEmpty());
}

TEST_F(IsolatedTest, SheetThatWaitsAnswersThePressedButton)
{
    QWidget window;
    // The zero timer fires only once displayWithMessage is waiting in its loop. At that point one
    // sheet is pending, and answering index 1 gives 1001.
    QTimer::singleShot(0, [this] {
        EXPECT_EQ(dialogs->pendingSheets(), 1);
        dialogs->answerSheet(1);
    });
    EXPECT_EQ(BVAlert::displayWithMessage("m", &window, "i", {"kBoutonOui", "kBoutonNon"}), 1001);
    EXPECT_EQ(dialogs->requests.first().window, &window);
    EXPECT_EQ(dialogs->pendingSheets(), 0);
}

class SheetThatWaits : public WithEachPresenter<IsolatedTest>
{
};

// The outer timer fires inside exec and queues the quit before blocking in displayWithMessage. The
// quit therefore arrives while the sheet is still waiting, and the call is expected to return -1
// and take the sheet off the window.
TEST_P(SheetThatWaits, EndsItsSheetWhenTheApplicationQuitsFirst)
{
    QWidget window;
    window.show();
    qint64 code = 0;
    QTimer::singleShot(0, [&code, &window] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        code = BVAlert::displayWithMessage("m", &window, "i", {"kBoutonOui", "kBoutonNon"});
    });
    QCoreApplication::exec();
    EXPECT_EQ(code, -1);
    // Checked on whichever presenter is current for this row.
    EXPECT_FALSE(platform::DialogPresenter::current().windowHasSheet(&window));
}

INSTANTIATE_TEST_SUITE_P(BVAlert, SheetThatWaits, ::testing::ValuesIn(kEachPresenter),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
