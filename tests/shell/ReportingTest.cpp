/*
 * Checks how the shell reports errors and diagnostic messages. An error number is logged to the
 * console and shown in an alert, and a stack trace is logged after the alert is answered. Each
 * test runs isolated and inspects the captured console lines and the recorded dialog requests. The
 * company hooks of BVApplication are checked to report fixed error numbers. Diagnostic messages
 * appear only when the developer marker exists when the application is constructed.
 */
#include "shell/BVApplication.h"
#include "support/Isolation.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QThread>

namespace {

class ReportingTest : public IsolatedTest
{
protected:
    // The maker's developer marker, in the fake system's data volume.
    void placeDeveloperMarker() { QDir().mkpath(system->dataVolume + "/.debug"); }
};

TEST_F(ReportingTest, ErrorNumbersOfZeroOrLessAreIgnored)
{
    // Zero, minus one and the most negative value all sit at or below zero, so none of them may
    // log a line or ask for a dialog.
    for (const qint64 number : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min()})
        BVApplicationSmall::displayError(number);
    EXPECT_TRUE(console.isEmpty());
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_F(ReportingTest, ErrorIsLoggedShownAndTracedBack)
{
    BVApplicationSmall::displayError(15047);

    ASSERT_EQ(console.size(), 2);
    EXPECT_EQ(console.at(0), "Error 15047");
    // The second console line is the trace: an opening parenthesis, a newline, four spaces, then a
    // hexadecimal address followed by a comma.
    EXPECT_TRUE(QRegularExpression(R"(^\(\n    0x[0-9a-f]+,)").match(console.at(1)).hasMatch())
        << console.at(1).toStdString();

    ASSERT_EQ(dialogs->requests.size(), 1);
    const platform::DialogRequest& dialog = dialogs->requests.first();
    EXPECT_EQ(dialog.kind, platform::DialogKind::Alert);
    EXPECT_EQ(dialog.messageText, "Erreur");
    EXPECT_TRUE(dialog.informativeText.contains("n° 15047")) << dialog.informativeText.toStdString();
    ASSERT_EQ(dialog.buttons.size(), 1);
    EXPECT_EQ(dialog.buttons.first().title, "OK");
}

TEST_F(ReportingTest, TheStackIsLoggedOnlyAfterTheDialogIsAnswered)
{
    // Starts at -1 so that a hook that never ran cannot pass for a real count. The hook runs while
    // the alert is up, when only the "Error 7" line may have been logged.
    qsizetype linesWhileShown = -1;
    dialogs->whileShown = [&] { linesWhileShown = console.size(); };
    BVApplicationSmall::displayError(7);
    EXPECT_EQ(linesWhileShown, 1);
    EXPECT_EQ(console.size(), 2);
}

TEST_F(ReportingTest, CompanyHooksOfTheLargerApplicationsReportTheirNumbers)
{
    BVApplication application;
    EXPECT_EQ(application.companyTable(), "");
    EXPECT_EQ(BVApplicationSmall::companyTableWith("comptes"), "");
    EXPECT_EQ(application.database(), nullptr);
    EXPECT_FALSE(BVApplicationSmall::executeSelect("SELECT 1", 0).isValid());
    BVApplicationSmall::sendNotifPostgreSQL(nullptr, nullptr);
    BVApplicationSmall::sendNotifUpdateTable(nullptr, nullptr);

    // Only lines starting with "Error " are kept, because each report also logs a trace line. Six
    // calls are made, but four errors and four dialogs are expected.
    QStringList errors = console.filter(QRegularExpression("^Error "));
    EXPECT_EQ(errors, (QStringList{"Error 15047", "Error 913", "Error 15048", "Error 16156"}));
    EXPECT_EQ(dialogs->requests.size(), 4);
}

TEST_F(ReportingTest, DiagnosticMessagesNeedTheDeveloperMarker)
{
    BVApplication application;
    EXPECT_FALSE(BVApplicationSmall::developerFlag());
    application.displayBrenvikMessage("trace");
    application.displayBrenvikMessage(QString());
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_F(ReportingTest, DiagnosticMessagesOnADeveloperMachine)
{
    placeDeveloperMarker();
    BVApplication application;
    ASSERT_TRUE(BVApplicationSmall::developerFlag());

    // A message of exactly 10000 units is shown as it is. One more unit is replaced by the length
    // placeholder, and a null message by the nil placeholder.
    const QString longest(10000, 'x');
    application.displayBrenvikMessage("trace");
    application.displayBrenvikMessage(QString());
    application.displayBrenvikMessage(longest);
    application.displayBrenvikMessage(longest + "x");

    QStringList shown;
    for (const platform::DialogRequest& dialog : std::as_const(dialogs->requests)) {
        EXPECT_EQ(dialog.messageText, "Debug");
        shown.append(dialog.informativeText);
    }
    EXPECT_EQ(shown, (QStringList{"trace", "++ NIL ++", longest, "++ LENGTH > 10000 ++"}));
}

TEST_F(ReportingTest, ErrorFromAWorkerThreadWaitsForTheMainThreadToAnswer)
{
    std::atomic<bool> returned = false;
    QThread* worker = QThread::create([&returned] {
        BVApplicationSmall::displayError(42);
        returned = true;
    });
    // The hook runs while the alert is shown, so the worker must still be blocked inside
    // displayError at that moment.
    dialogs->whileShown = [&] { EXPECT_FALSE(returned.load()); };
    worker->start();
    // The main thread pumps events in 10 ms slices until the worker's request reaches the dialog
    // recorder. It then waits up to ten seconds for the worker to finish.
    while (dialogs->requests.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(worker->wait(10000));
    EXPECT_TRUE(returned.load());
    delete worker;
}

} // namespace
