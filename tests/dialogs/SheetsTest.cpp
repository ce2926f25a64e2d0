/*
 * Drives UDialog's sheets through a recording presenter and checks which controller or delegate
 * methods each answer reaches, in what order and with which sender. Each test displays a sheet for
 * a RecordingController and reads the request the presenter captured: its window, kind and
 * buttons. It then answers by button index, or by -1 for a close, and checks the recorded actions.
 * It also checks that the dialog is gone once deferred deletions run. Parameter tables cover the
 * yes/no answers and the save and remove confirmations, and one suite runs per entry of
 * kEachPresenter to see a sheet answered after its window's owner is destroyed.
 */
#include "dialogs/UDialog.h"
#include "platform/DialogPresenter.h"
#include "support/EachPresenter.h"
#include "support/Isolation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A window controller that records the actions it receives, with their senders.
class RecordingController : public QObject
{
    Q_OBJECT

public:
    // Q_INVOKABLE makes these reachable by name through Qt's meta-object system; the sheet
    // requests checked below carry the widget this returns as their window.
    Q_INVOKABLE QWidget* window() { return &_window; }
    // Each action name handed to UDialog ("yes", "no", "end") names one of these methods; each
    // call appends its name and sender so tests can check both the order and the origin.
    Q_INVOKABLE void yes(QObject* sender) { received.append({"yes", sender}); }
    Q_INVOKABLE void no(QObject* sender) { received.append({"no", sender}); }
    Q_INVOKABLE void end(QObject* sender) { received.append({"end", sender}); }

    // Drops the senders and keeps the order of calls, e.g. {"yes", "end"} after the first button
    // of a yes/no sheet.
    QStringList actions() const
    {
        QStringList names;
        for (const auto& [name, sender] : received)
            names.append(name);
        return names;
    }

    // Kept in arrival order; the tests take the first entry's sender as the dialog and expect
    // every later entry to match it.
    QList<std::pair<QString, QObject*>> received;

private:
    // Held by value, so destroying the controller destroys its window, which the window-that-goes
    // tests rely on.
    QWidget _window;
};

class SheetsTest : public IsolatedTest
{
protected:
    // Flattens each button of the index-th captured request into one string: its title, then "!"
    // if destructive and "~" if its key equivalent was cleared, so "Supprimer!~" is a destructive
    // button without a key equivalent.
    QStringList buttonsOfSheet(qsizetype index) const
    {
        QStringList titles;
        for (const platform::DialogButton& button : dialogs->requests.at(index).buttons)
            titles.append(button.title + (button.destructive ? "!" : "") + (button.keyEquivalentCleared ? "~" : ""));
        return titles;
    }

    // Default target of the sheets; gtest builds a fresh fixture per test, so its recordings start
    // empty.
    RecordingController controller;
};

struct AnswerCase
{
    const char* name;
    // Index passed to answerSheet; -1 answers as if the sheet were closed without a button.
    qsizetype pressed;
    QStringList actions;
};

const AnswerCase kAnswers[] = {
    {"FirstButtonSendsYesThenEnd", 0, {"yes", "end"}},
    {"SecondButtonSendsNoThenEnd", 1, {"no", "end"}},
    {"ClosedWithoutAButtonSendsNoThenEnd", -1, {"no", "end"}},
};

class SheetAnswer : public SheetsTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SheetAnswer, ReachesTheControllerWithTheDialogAsSender)
{
    // The first button is expected to send yes and the second no, with end following either; a
    // close sends no as well.
    UDialog::displayYesNoTitle("t", "m", &controller, "yes", "no", "end", false);
    ASSERT_EQ(dialogs->pendingSheets(), 1);
    EXPECT_EQ(dialogs->requests.first().window, controller.window());
    EXPECT_EQ(buttonsOfSheet(0), (QStringList{"Oui", "Non"}));

    dialogs->answerSheet(GetParam().pressed);
    EXPECT_EQ(controller.actions(), GetParam().actions);
    ASSERT_FALSE(controller.received.isEmpty());
    QObject* dialog = controller.received.first().second;
    EXPECT_NE(qobject_cast<UDialog*>(dialog), nullptr);
    for (const auto& [name, sender] : controller.received)
        EXPECT_EQ(sender, dialog) << name.toStdString();

    // The dialog releases itself once the answer is delivered.
    QPointer<QObject> released = dialog;
    // Deferred deletions run only when posted DeferredDelete events are delivered; flushing them
    // here lets the QPointer go null once the dialog has scheduled its own deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released.isNull());
}

INSTANTIATE_TEST_SUITE_P(UDialog, SheetAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetsTest, ActionsGoToTheDelegateWhenOneIsGiven)
{
    RecordingController delegate;
    // Same button keys as a yes/no sheet, but with a delegate and a size; the actions must reach
    // the delegate alone.
    UDialog::displayWithButton1("kBoutonOui", "kBoutonNon", "t", "m", &controller, &delegate, "yes", "no", "end", true,
                                QSizeF(500, 200));
    dialogs->answerSheet(0);
    EXPECT_EQ(delegate.actions(), (QStringList{"yes", "end"}));
    EXPECT_TRUE(controller.received.isEmpty());
}

TEST_F(SheetsTest, ASecondSheetOnTheSameWindowIsDroppedSilently)
{
    // The first sheet occupies the controller's window; the next two calls must add no request and
    // write nothing to the console.
    UDialog::displayYesNoTitle("t", "first", &controller, "yes");
    UDialog::displayOKTitle("t", "second", &controller);
    UDialog::displayDisableTitle("t", "third", &controller, "yes", false);
    EXPECT_EQ(dialogs->requests.size(), 1);
    EXPECT_TRUE(console.isEmpty());

    // Answering frees the window, so the later sheet becomes request 1 with its own buttons.
    dialogs->answerSheet(0);
    UDialog::displayEnableTitle("t", "after", &controller, "yes", true);
    EXPECT_EQ(buttonsOfSheet(1), (QStringList{"Réactiver", "Annuler"}));
    dialogs->answerSheet(1);
}

TEST_F(SheetsTest, InconsistentButtonsAreReportedAndShowNothing)
{
    // Arguments hold the button keys in first, second, third order: here a third without a second,
    // and in the next call a second without a first; each returns null and logs one error, in call
    // order.
    EXPECT_EQ(UDialog::initWithButton1("kBoutonOui", "", "kBoutonAnnuler", "t", "m", &controller, &controller, "yes",
                                       "no", "end", "end", false, QSizeF()),
              nullptr);
    EXPECT_EQ(UDialog::initWithButton1("", "kBoutonNon", "", "t", "m", &controller, &controller, "yes", "no", "", "end",
                                       false, QSizeF()),
              nullptr);
    EXPECT_EQ(console.filter("Error "), (QStringList{"Error 16436", "Error 16437"}));
    EXPECT_EQ(dialogs->pendingSheets(), 0);
    EXPECT_TRUE(controller.received.isEmpty());
}

TEST_F(SheetsTest, SheetWithoutAnyButtonKeyAnswersWithTheFirstAction)
{
    // With no button keys the sheet is still created, with an empty button list, and answering it
    // yields the first action then end.
    ASSERT_NE(UDialog::initWithButton1("", "", "", "t", "m", &controller, &controller, "yes", "no", "no", "end", false,
                                       QSizeF()),
              nullptr);
    EXPECT_TRUE(dialogs->requests.first().buttons.isEmpty());
    dialogs->answerSheet(0);
    EXPECT_EQ(controller.actions(), (QStringList{"yes", "end"}));
}

class SheetOnAWindowThatGoes : public WithEachPresenter<SheetsTest>
{
};

TEST_P(SheetOnAWindowThatGoes, IsAnsweredOnceAsClosedWithoutAButton)
{
    auto owner = std::make_unique<RecordingController>();
    // The window is shown before the sheet is requested, and the test then requires the current
    // presenter to report a sheet on it.
    owner->window()->show();
    RecordingController delegate;
    const QPointer<UDialog> dialog = UDialog::initWithButton1("kBoutonOui", "kBoutonNon", "", "t", "m", owner.get(),
                                                              &delegate, "yes", "no", "", "end", false, QSizeF());
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(platform::DialogPresenter::current().windowHasSheet(owner->window()));

    owner.reset();
    // Answered once the window's owner is wholly gone.
    EXPECT_TRUE(delegate.received.isEmpty());
    // One turn of the loop delivers the close as no then end.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.actions(), (QStringList{"no", "end"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // A further turn after the dialog is gone must not answer a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.actions().size(), 2);
}

TEST_P(SheetOnAWindowThatGoes, WithItsControllerReleasesTheDialog)
{
    auto owner = std::make_unique<RecordingController>();
    owner->window()->show();
    // The owner is also the delegate, so the actions' target dies with the window; the dialog must
    // still be released.
    const QPointer<UDialog> dialog = UDialog::initWithButton1("kBoutonOui", "kBoutonNon", "", "t", "m", owner.get(),
                                                              owner.get(), "yes", "no", "", "end", false, QSizeF());
    ASSERT_FALSE(dialog.isNull());

    owner.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

INSTANTIATE_TEST_SUITE_P(UDialog, SheetOnAWindowThatGoes, ::testing::ValuesIn(kEachPresenter),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetsTest, SheetWithoutAWindowStillAnswers)
{
    RecordingController delegate;
    // A null controller gives the request a null window; the delegate still receives the actions.
    UDialog* dialog = UDialog::initWithButton1("kBoutonOK", "", "", "t", "m", nullptr, &delegate, "yes", "", "", "end",
                                               false, QSizeF());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogs->requests.first().window, nullptr);
    dialogs->answerSheet(0);
    EXPECT_EQ(delegate.actions(), (QStringList{"yes", "end"}));
}

struct ConfirmationCase
{
    const char* name;
    std::function<void(QObject*)> show;
    QStringList buttons;
    qsizetype pressed;
    // Actions recorded right after answerSheet returns, before the event loop turns.
    QStringList atOnce;
    // Actions once the loop has turned; the remove sheets deliver their action only here, and
    // cancelling them delivers none at all.
    QStringList afterTheLoopTurns;
};

// Save sheets clear the key equivalent of the first button and mark the second destructive, and a
// close sends only end; the Remove2 rows put the destructive button second, so pressing 1
// confirms.
const ConfirmationCase kConfirmations[] = {
    {"SaveCancelSave",
     [](QObject* c) { UDialog::displaySaveCancelTitle("t", "m", c, "yes", "no", "end", false); },
     {"Enregistrer~", "Ne pas enregistrer!"},
     0,
     {"yes", "end"},
     {"yes", "end"}},
    {"SaveCancelDoNotSave",
     [](QObject* c) { UDialog::displaySaveCancelTitle("t", "m", c, "yes", "no", "end", false); },
     {"Enregistrer~", "Ne pas enregistrer!"},
     1,
     {"no", "end"},
     {"no", "end"}},
    {"SaveCancelClosed",
     [](QObject* c) { UDialog::displaySaveCancelTitle("t", "m", c, "yes", "no", "end", false); },
     {"Enregistrer~", "Ne pas enregistrer!"},
     -1,
     {"end"},
     {"end"}},
    {"RemoveConfirmed",
     [](QObject* c) { UDialog::displayRemoveTitle("t", "m", c, "yes", false); },
     {"Supprimer!~", "Annuler"},
     0,
     {},
     {"yes"}},
    {"RemoveCancelled",
     [](QObject* c) { UDialog::displayRemoveTitle("t", "m", c, "yes", false); },
     {"Supprimer!~", "Annuler"},
     1,
     {},
     {}},
    {"Remove2Confirmed",
     [](QObject* c) { UDialog::displayRemoveTitle2("t", "m", c, "yes", true); },
     {"Ne pas supprimer~", "Supprimer!"},
     1,
     {},
     {"yes"}},
    {"Remove2Cancelled",
     [](QObject* c) { UDialog::displayRemoveTitle2("t", "m", c, "yes", true); },
     {"Ne pas supprimer~", "Supprimer!"},
     0,
     {},
     {}},
};

class Confirmation : public SheetsTest, public ::testing::WithParamInterface<ConfirmationCase>
{
};

TEST_P(Confirmation, PerformsTheActionsOfTheButtonPressed)
{
    GetParam().show(&controller);
    ASSERT_EQ(dialogs->pendingSheets(), 1);
    // Every confirmation is expected as an Alert request, not a legacy panel.
    EXPECT_EQ(dialogs->requests.first().kind, platform::DialogKind::Alert);
    EXPECT_EQ(buttonsOfSheet(0), GetParam().buttons);

    dialogs->answerSheet(GetParam().pressed);
    EXPECT_EQ(controller.actions(), GetParam().atOnce);
    // Turns the loop once so queued actions land before the second check.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.actions(), GetParam().afterTheLoopTurns);
}

INSTANTIATE_TEST_SUITE_P(UDialog, Confirmation, ::testing::ValuesIn(kConfirmations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "SheetsTest.moc"
