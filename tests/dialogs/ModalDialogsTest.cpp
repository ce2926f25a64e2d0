/*
 * Checks the requests that UDialog builds and how it turns the pressed button index into its
 * return value. One-button messages become Alert requests, while displayButton and the question
 * calls become LegacyPanel requests. In Question, each kQuestions row queues one pressed index,
 * calls UDialog, and compares the returned answer and the titles shown. The last test calls
 * UDialog from a worker thread and expects the dialog to be shown on the main thread while the
 * worker waits.
 */
#include "dialogs/UDialog.h"
#include "support/Isolation.h"

#include <QCoreApplication>
#include <QThread>

namespace {

QStringList titlesOf(const platform::DialogRequest& request)
{
    QStringList titles;
    for (const platform::DialogButton& button : request.buttons)
        titles.append(button.title);
    return titles;
}

TEST_F(IsolatedTest, MessagesWithOneButton)
{
    // An empty message is expected to become a single space, and a null title to stay null.
    UDialog::displayOKTitle("kTitreErreur", "");
    UDialog::displayOKTitle(QString(), "Sans titre");
    UDialog::displayQuitTitle("Titre", "Message");
    // A width of 520 appears as an accessory size of 520 by 1.
    UDialog::displayOKTitle("Titre", "Large", qreal(520));

    ASSERT_EQ(dialogs->requests.size(), 4);
    EXPECT_EQ(dialogs->requests[0].messageText, "Erreur");
    EXPECT_EQ(dialogs->requests[0].informativeText, " ");
    EXPECT_EQ(titlesOf(dialogs->requests[0]), QStringList{"OK"});
    EXPECT_TRUE(dialogs->requests[1].messageText.isNull());
    EXPECT_EQ(titlesOf(dialogs->requests[2]), QStringList{"Quitter"});
    EXPECT_EQ(dialogs->requests[3].accessorySize, QSize(520, 1));
    for (const platform::DialogRequest& request : std::as_const(dialogs->requests))
        EXPECT_EQ(request.kind, platform::DialogKind::Alert);
}

TEST_F(IsolatedTest, LegacyPanelShowsAPercentLiterally)
{
    // The text is expected word for word, so "%", "%d" and "%@" are never treated as format
    // specifiers.
    UDialog::displayButton("kBoutonOK", "Titre", "100 % de %d et %@", QSizeF(300, 100));
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].kind, platform::DialogKind::LegacyPanel);
    EXPECT_EQ(dialogs->requests[0].informativeText, "100 % de %d et %@");
}

struct QuestionCase
{
    const char* name;
    std::function<qint64()> ask;
    qsizetype pressed;
    QStringList buttons;
    qint64 answer;
};

// Across the rows, pressed index 0 answers 1, 1 answers 0, 2 answers -1, and -1 (closed some other
// way) answers 0. With three keys, the third key's button is shown second, so "Annuler" is index
// 1. Empty keys show no titles, and index 0 still answers 1.
const QuestionCase kQuestions[] = {
    {"YesNoChoosingYes", [] { return qint64(UDialog::displayYesNoTitle("t", "m")); }, 0, {"Oui", "Non"}, 1},
    {"YesNoChoosingNo", [] { return qint64(UDialog::displayYesNoTitle("t", "m")); }, 1, {"Oui", "Non"}, 0},
    {"YesNoClosedOtherwise",
     [] { return qint64(UDialog::displayYesNoTitle("t", "m", QSizeF())); },
     -1,
     {"Oui", "Non"},
     0},
    {"NoYesChoosingNo", [] { return qint64(UDialog::displayNoYesTitle("t", "m", QSizeF())); }, 0, {"Non", "Oui"}, 1},
    {"TwoButtonsChoosingSecond",
     [] { return qint64(UDialog::displayButton1("kBoutonEnregistrer", "kBoutonAnnuler", "t", "m", QSizeF())); },
     1,
     {"Enregistrer", "Annuler"},
     0},
    {"ThreeButtonsChoosingFirst",
     [] { return UDialog::displayButton1("kBoutonOui", "kBoutonNon", "kBoutonAnnuler", "t", "m", QSizeF()); },
     0,
     {"Oui", "Annuler", "Non"},
     1},
    {"ThreeButtonsChoosingThird",
     [] { return UDialog::displayButton1("kBoutonOui", "kBoutonNon", "kBoutonAnnuler", "t", "m", QSizeF()); },
     1,
     {"Oui", "Annuler", "Non"},
     0},
    {"NoButtonKeyAnswersTheDefaultButton",
     [] { return qint64(UDialog::displayButton1("", "", "t", "m", QSizeF())); },
     0,
     {},
     1},
    {"NoButtonKeyOfThreeAnswersTheDefaultButton",
     [] { return UDialog::displayButton1("", "", "", "t", "m", QSizeF()); },
     0,
     {},
     1},
    {"ThreeButtonsChoosingSecond",
     [] { return UDialog::displayButton1("kBoutonOui", "kBoutonNon", "kBoutonAnnuler", "t", "m", QSizeF()); },
     2,
     {"Oui", "Annuler", "Non"},
     -1},
};

class Question : public IsolatedTest, public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(Question, AnswersByTheButtonChosen)
{
    // The answer is queued before the call, because the call asks for it while it runs.
    dialogs->answers = {GetParam().pressed};
    EXPECT_EQ(GetParam().ask(), GetParam().answer);
    ASSERT_EQ(dialogs->requests.size(), 1);
    EXPECT_EQ(dialogs->requests[0].kind, platform::DialogKind::LegacyPanel);
    EXPECT_EQ(titlesOf(dialogs->requests[0]), GetParam().buttons);
}

INSTANTIATE_TEST_SUITE_P(UDialog, Question, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, MessageFromAWorkerThreadBlocksItUntilAnswered)
{
    std::atomic<bool> returned = false;
    bool shownOnMainThread = false;
    // whileShown runs while the dialog is up. It records the thread it runs on, then waits 50 ms
    // to give the worker time to return wrongly before checking returned.
    dialogs->whileShown = [&] {
        shownOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // The worker must still be waiting while the dialog is on screen.
        QThread::msleep(50);
        EXPECT_FALSE(returned.load());
    };
    std::unique_ptr<QThread> worker(QThread::create([&returned] {
        UDialog::displayQuitTitle("t", "m");
        returned = true;
    }));
    worker->start();
    // The main thread keeps handling events until the worker's request arrives, so the dialog can
    // be shown on the main thread. It then waits up to ten seconds for the worker to finish.
    while (dialogs->requests.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_TRUE(returned.load());
    EXPECT_TRUE(shownOnMainThread);
}

} // namespace
