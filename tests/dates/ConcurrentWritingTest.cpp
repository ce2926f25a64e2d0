/*
 * Checks that the date writers give the right text when eight threads call them together for the
 * first time in a process. The first test starts this same executable again, with gtest flags that
 * run only the disabled test, and judges the child by its exit status, its exit code and gtest's
 * pass line. The disabled test sets Paris as the default zone and releases all threads at once
 * through a latch. Each thread writes seven layouts of one instant two hundred times, and keeps
 * the texts of its first round and of any round that differs from the expected list.
 */
#include "dates/DateLayouts.h"

#include "dates/DateNames.h"
#include "tests/dates/ZonedDates.h"
#include "text/UText.h"

#include <QCoreApplication>
#include <QProcess>

#include <latch>
#include <thread>
#include <vector>

namespace {

// The formatters of the date layouts are made on first use: only a process that has written no date
// yet shows what happens when several threads get there at once. The test below runs the one after it
// in a fresh process of this program; that one is kept out of ordinary runs.
const char* const kFreshProcessTest = "ConcurrentWriting.DISABLED_InAFreshProcess";

class ConcurrentWriting : public ZonedTest
{
};

TEST_F(ConcurrentWriting, FromSeveralThreadsAtOnceOnFirstUse)
{
    QProcess process;
    // Both output channels go into one stream, so readAll gets everything the child printed and
    // every failure message can show it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform plugin lets the child start where there is no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=") + QString::fromLatin1(kFreshProcessTest)});
    // The child gets two minutes; if it runs longer or fails to start, the test stops here and
    // reports QProcess's error text.
    ASSERT_TRUE(process.waitForFinished(120000)) << process.errorString().toStdString();
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // A filter that matched no test would also exit with 0, but gtest would then print "0 tests",
    // so this line proves the disabled test actually ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

TEST_F(ConcurrentWriting, DISABLED_InAFreshProcess)
{
    useZone("Europe/Paris");
    const QDateTime date = at(2024, 3, 5, 14, 7, 9, 123);
    const QStringList expected = {"Facture du 05/03/2024",
                                  "2024-03-05 14:07:09",
                                  "mardi 5 mars 2024",
                                  "20240305140709123",
                                  "05/03/2024 à 14:07:09",
                                  "2024-03-05T14:07:09",
                                  "Tue, 05 Mar 2024 13:07:09 GMT"};
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<QStringList> written(kThreads);
    // The latch counts all eight threads, and arrive_and_wait blocks each thread until the last
    // one arrives, so their first calls into the writers overlap as closely as possible.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        // The thread index is captured by copy because the loop variable changes. Everything else
        // is captured by reference, which stays valid because every thread is joined before the
        // function returns.
        threads.emplace_back([&, thread] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // The Paris wall clock is 14:07:09, while the RFC 1123 text is in GMT: in March
                // Paris is one hour ahead, so it reads 13:07:09.
                const QStringList texts = {UText::locString(QStringLiteral("Facture du %@"), date),
                                           BVConvDay2::formatTimestampSQL(date),
                                           BVConvDay2::formatEEEEJJMMAAAA(date),
                                           BVConvDay2::formatAAAAMMJJHHMMSSFFF(date),
                                           BVConvDay2::formatJJMMAAAAAHHMMSS(date),
                                           BVConvDay2::formatTimestampT(date),
                                           BVConvDay2::rfc1123DateTime(date)};
                // Keeping round 0 fills every slot even when all rounds are right. A later wrong
                // round overwrites the slot, so the slot ends up holding the last wrong list. Each
                // thread writes only its own slot, so no lock is needed.
                if (texts != expected || round == 0)
                    written[thread] = texts;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The slots are compared on the main thread only after every join, so each one is read after
    // its thread has finished writing it.
    for (const QStringList& texts : written)
        EXPECT_EQ(texts, expected);
}

} // namespace
