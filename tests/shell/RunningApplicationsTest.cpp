/*
 * Checks RunningApplications' process listing and process ending, and the workspace launcher,
 * against real child processes. Sleeper starts a copied program with the argument 120 and kills it
 * when it goes out of scope. findProcess looks a pid up in a fresh listing. Layout cases place the
 * executable inside or outside bundles and check the path, identifier and name reported. Ending
 * cases check which signal each ending method delivers and that another process is spared.
 */
#include "platform/RunningApplications.h"
#include "platform/Workspace.h"
#include "support/Isolation.h"
#include "support/TestBundles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

using platform::RunningApplication;
using platform::RunningApplications;

// A sleeping child started from the given executable; ended and waited for when the test ends.
class Sleeper
{
public:
    explicit Sleeper(const QString& executable)
    {
        // The result of waitForStarted is not checked here; when the start fails, pid() reads 0,
        // which each test rejects with ASSERT_GT.
        _process.start(executable, {QStringLiteral("120")});
        _process.waitForStarted();
    }
    ~Sleeper()
    {
        // Kills only a child that is still running, so a target the test already ended is not
        // signalled again. Waiting afterwards reaps the child.
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished();
        }
    }
    qint64 pid() const { return _process.processId(); }
    QProcess& process() { return _process; }

private:
    QProcess _process;
};

std::optional<RunningApplication> findProcess(qint64 pid)
{
    // Each call takes a new listing from current(), so a process that has ended and been reaped is
    // no longer found and nullopt is returned.
    for (const RunningApplication& process : RunningApplications::current().processes()) {
        if (process.pid == pid)
            return process;
    }
    return std::nullopt;
}

struct LayoutCase
{
    const char* name;
    const char* executable;         // below the test's home
    const char* bundle;             // the bundle to write first, below the home; none when null
    QMap<QString, QString> info;    // its information keys
    const char* expectedBundle;     // below the home; none when null
    const char* expectedIdentifier; // null when none
    const char* expectedName;
};

// The bundle field is the bundle's path without ".app", as writeBundle takes it, while
// expectedBundle carries the suffix. Without CFBundleName the name falls back to the bundle folder
// ("Sans nom"), and outside any bundle to the executable's file name. For a helper, the innermost
// bundle is the one reported.
const LayoutCase kLayouts[] = {
    {"InBundle",
     "Apps/Sleeper.app/Contents/MacOS/sleeper",
     "Apps/Sleeper",
     {{"CFBundleIdentifier", "com.brenvik.Sleeper"}, {"CFBundleName", "Dormeur"}},
     "Apps/Sleeper.app",
     "com.brenvik.Sleeper",
     "Dormeur"},
    {"BundleWithoutName",
     "Apps/Sans nom.app/Contents/MacOS/sleeper",
     "Apps/Sans nom",
     {{"CFBundleIdentifier", "com.brenvik.SansNom"}},
     "Apps/Sans nom.app",
     "com.brenvik.SansNom",
     "Sans nom"},
    {"HelperInsideAnotherBundle",
     "Apps/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/helper",
     "Apps/Outer.app/Contents/Helpers/Inner",
     {{"CFBundleIdentifier", "com.brenvik.Inner"}},
     "Apps/Outer.app/Contents/Helpers/Inner.app",
     "com.brenvik.Inner",
     "Inner"},
    {"OutsideAnyBundle", "bin/sommeil", nullptr, {}, nullptr, nullptr, "sommeil"},
};

class ProcessLayout : public IsolatedTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ProcessLayout, DescribesTheBundleThatHoldsTheExecutable)
{
    const LayoutCase& layout = GetParam();
    if (layout.bundle) {
        const QString bundle = QString(layout.bundle);
        // The path is split at its last slash, e.g. "Apps/Outer.app/Contents/Helpers/Inner" gives
        // the folder "Apps/Outer.app/Contents/Helpers" and the name "Inner".
        writeBundle(home() + "/" + bundle.section('/', 0, -2), bundle.section('/', -1), layout.info);
    }
    // The test treats an empty returned path as a failed copy.
    const QString executable = copyProgram(home() + "/" + layout.executable);
    ASSERT_FALSE(executable.isEmpty());
    Sleeper child(executable);
    ASSERT_GT(child.pid(), 0);

    const auto process = findProcess(child.pid());
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(process->executablePath, executable);
    EXPECT_EQ(process->bundlePath, layout.expectedBundle ? home() + "/" + layout.expectedBundle : QString());
    EXPECT_EQ(process->bundleIdentifier, QString(layout.expectedIdentifier));
    // QString equality treats null and empty alike, so the previous check cannot tell them apart;
    // this one checks nullness on its own.
    EXPECT_EQ(process->bundleIdentifier.isNull(), layout.expectedIdentifier == nullptr);
    EXPECT_EQ(process->name, layout.expectedName);
}

INSTANTIATE_TEST_SUITE_P(RunningApplications, ProcessLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndingCase
{
    const char* name;
    // A pointer to the member function under test, called through running.*end, so that one test
    // body covers both ways of ending a process.
    bool (RunningApplications::*end)(qint64);
    int signalNumber;
};

const EndingCase kEndings[] = {
    {"Terminate", &RunningApplications::terminate, SIGTERM},
    {"ForceTerminate", &RunningApplications::forceTerminate, SIGKILL},
};

class ProcessEnding : public IsolatedTest, public ::testing::WithParamInterface<EndingCase>
{
};

TEST_P(ProcessEnding, SendsItsSignalToThatProcessOnly)
{
    const QString executable = copyProgram(home() + "/bin/sommeil");
    Sleeper target(executable);
    Sleeper bystander(executable);
    ASSERT_GT(target.pid(), 0);
    ASSERT_GT(bystander.pid(), 0);
    RunningApplications& running = RunningApplications::current();
    EXPECT_TRUE(running.isAlive(target.pid()));

    EXPECT_TRUE((running.*GetParam().end)(target.pid()));
    ASSERT_TRUE(target.process().waitForFinished());
    // On Unix, QProcess reports a child killed by a signal as a crash, with the signal number as
    // its exit code.
    EXPECT_EQ(target.process().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(target.process().exitCode(), GetParam().signalNumber);
    EXPECT_FALSE(running.isAlive(target.pid()));
    EXPECT_FALSE(findProcess(target.pid()).has_value());

    // The bystander runs the same executable, so the ending must target the pid and not every
    // process of that program.
    EXPECT_TRUE(running.isAlive(bystander.pid()));
}

INSTANTIATE_TEST_SUITE_P(RunningApplications, ProcessEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The bundle's executable is a script that leaves a mark beside itself each time it is started; a second
// program of the same bundle stands for a copy of the application already running.
TEST_F(IsolatedTest, LaunchingAnApplicationThatRunsStartsNoSecondCopy)
{
    const QString bundle = writeBundle(
        home() + "/Apps", "Carnet", {{"CFBundleIdentifier", "com.brenvik.Carnet"}, {"CFBundleExecutable", "carnet"}});
    const QString launcher = bundle + "/Contents/MacOS/carnet";
    const QString mark = bundle + "/Contents/MacOS/started";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(launcher).path()));
    QFile script(launcher);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each start of the script appends a line to "started" in the script's own folder, so the
    // file's presence proves a launch happened.
    script.write("#!/bin/sh\necho started >> \"$(dirname \"$0\")/started\"\n");
    script.close();
    // Owner-only permissions that include execute, so the launcher can run the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    platform::DesktopWorkspace workspace;
    ASSERT_TRUE(workspace.launchApplication(bundle));
    // Polls until the mark appears, up to QTest's default timeout.
    QTRY_VERIFY(QFileInfo::exists(mark));
    // Removed so that only a start caused by the second launch could bring the mark back.
    QFile::remove(mark);

    // A program inside the bundle's MacOS folder, kept running, counts as the application already
    // running. The second launch must still succeed, yet leave no mark within 300 ms.
    Sleeper running(copyProgram(bundle + "/Contents/MacOS/carnet-service"));
    ASSERT_GT(running.pid(), 0);
    EXPECT_TRUE(workspace.launchApplication(bundle));
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(mark));
}

// Ids 0 and below name process groups or every process: a slip must never reach them.
TEST_F(IsolatedTest, ProcessIdsThatNameNoSingleProcessAreRefused)
{
    RunningApplications& running = RunningApplications::current();
    // One shifted left by 40 lies far beyond any process id, alongside zero and the negative
    // values.
    for (qint64 pid : {qint64(0), qint64(-1), qint64(-2), qint64(1) << 40})
        EXPECT_FALSE(running.isAlive(pid)) << pid;
}

} // namespace
