/*
 * Checks how the program finds, names and quits other running applications of its family. The
 * processes are real: each is a copy of sleep laid out as an application bundle under the test's
 * home. SetUp swaps the platform's process listing for OwnProcesses, so the code under test only
 * sees and signals processes started here, and it makes a bundle in the "own" folder the main
 * bundle. Each test writes bundles, launches them, waits until the listing ties each process to
 * its bundle, then calls the code under test. A snapshot set on OwnProcesses makes the listing lag
 * behind a process that has since ended.
 */
#include "RunningProcesses.h"
#include "platform/Bundle.h"
#include "platform/RunningApplications.h"

namespace {

using platform::RunningApplication;

// The machine's processes as the system lists them, but only those this test started from its home:
// processes of other programs never count, nor are ever signalled. A snapshot, when one is taken,
// stands for a listing that lags behind the processes.
class OwnProcesses final : public platform::RunningApplications
{
public:
    // The trailing slash keeps a sibling folder from matching: with a home of /tmp/h, a process
    // under /tmp/h2 does not start with "/tmp/h/".
    explicit OwnProcesses(const QString& home) : _home(home + '/') {}

    QList<RunningApplication> processes() const override
    {
        // Once set, the snapshot is answered as is, even for processes that have ended since.
        // Tests fill it from this same method, so it is already filtered.
        if (snapshot)
            return *snapshot;
        QList<RunningApplication> own;
        for (const RunningApplication& process : platform::RunningApplications::processes()) {
            if (process.executablePath.startsWith(_home))
                own.append(process);
        }
        return own;
    }

    // Left empty, the listing is live. Tests assign it directly, and nothing clears it before the
    // fixture ends.
    std::optional<QList<RunningApplication>> snapshot;

private:
    QString _home;
};

class FamilyApplicationsTest : public RunningProcessesTest
{
protected:
    void SetUp() override
    {
        RunningProcessesTest::SetUp();
        // Ownership moves to the platform. The raw pointer stays valid until TearDown replaces the
        // listing with nullptr.
        auto own = std::make_unique<OwnProcesses>(home());
        processes = own.get();
        platform::RunningApplications::replace(std::move(own));
        // The running application's own bundle, which never runs here.
        platform::Bundle::setMainBundlePath(bundle("own", "Odovia", "com.brenvik.Odovia"));
    }
    void TearDown() override
    {
        RunningProcessesTest::TearDown();
        platform::RunningApplications::replace(nullptr);
    }

    // Lays out "<folder>/<name>.app" with a copy of sleep as its executable; answers the bundle's path.
    QString bundle(const QString& folder, const QString& name, const QString& identifier)
    {
        // The executable's name is the bundle name in lower case, the same rule launch uses to
        // find it: Compta gives Contents/MacOS/compta.
        QMap<QString, QString> info{{"CFBundleName", name}, {"CFBundleExecutable", name.toLower()}};
        // An empty identifier leaves the key out altogether, which the NoIdentifier case relies
        // on.
        if (!identifier.isEmpty())
            info.insert("CFBundleIdentifier", identifier);
        const QString path = writeBundle(home() + '/' + folder, name, info);
        copySleep(folder + '/' + name + ".app/Contents/MacOS/" + name.toLower());
        return path;
    }

    // Starts the bundle's executable, which sleeps; with ignoringTerm, only SIGKILL ends it.
    pid_t launch(const QString& bundlePath, bool ignoringTerm = false)
    {
        // completeBaseName drops ".app", so "<home>/apps/Compta.app" gives
        // ".../Compta.app/Contents/MacOS/compta".
        const QString executable = bundlePath + "/Contents/MacOS/" + QFileInfo(bundlePath).completeBaseName().toLower();
        // An ignored signal stays ignored across exec.
        const pid_t process =
            ignoringTerm ? start("/bin/sh", {"-c", "trap '' TERM; exec \"$0\" 600", executable}) : start(executable);
        // EXPECT, not ASSERT: the pid is returned even when the process never shows in the
        // listing, and the test goes on with it.
        EXPECT_TRUE(eventually([&] { return listed(process); })) << executable.toStdString();
        return process;
    }

    bool listed(pid_t process) const
    {
        // Read through processes(), so a snapshot that has been set answers here too.
        for (const RunningApplication& application : processes->processes()) {
            // A matching pid is not enough: the process counts as listed only once the listing
            // ties it to a bundle path.
            if (application.pid == process && !application.bundlePath.isEmpty())
                return true;
        }
        return false;
    }

    OwnProcesses* processes = nullptr;
};

struct RunningBundle
{
    const char* folder;
    const char* name;
    const char* identifier;
};

struct OpenedCase
{
    const char* name;
    QList<RunningBundle> running;
    const char* lenient; // the name answered; nullptr: none
    // Follows the same rule as lenient, for the strict query.
    const char* strict;
};

// Each row launches its bundles in order, and lenient and strict are what the two queries must
// answer. The main bundle's own process is never named, while a copy with its identifier in
// another folder is. The utilities count only for the strict query, the updater for neither, and
// another identifier or a missing one never counts.
const OpenedCase kOpenedCases[] = {
    {"SiblingApplication", {{"apps", "Compta", "com.brenvik.Compta"}}, "Compta", "Compta"},
    {"OwnCopyNeverCounts", {{"own", "Odovia", "com.brenvik.Odovia"}}, nullptr, nullptr},
    {"OwnApplicationFromAnotherFolder", {{"copy", "Odovia", "com.brenvik.Odovia"}}, "Odovia", "Odovia"},
    {"UtilitiesCountOnlyStrictly", {{"apps", "Utilitaires", "com.brenvik.Utilitaires"}}, nullptr, "Utilitaires"},
    {"UpdaterNeverCounts", {{"apps", "MiseAJour", "com.brenvik.MiseAJour"}}, nullptr, nullptr},
    {"OtherMaker", {{"apps", "Tableur", "com.exemple.Tableur"}}, nullptr, nullptr},
    {"OtherMakerWithALikeName", {{"apps", "Agenda", "com.brenvikconseil.Agenda"}}, nullptr, nullptr},
    {"NoIdentifier", {{"apps", "Compta", ""}}, nullptr, nullptr},
    {"FirstCountingOne",
     {{"apps", "MiseAJour", "com.brenvik.MiseAJour"},
      {"apps", "Utilitaires", "com.brenvik.Utilitaires"},
      {"apps", "Compta", "com.brenvik.Compta"}},
     "Compta",
     "Utilitaires"},
};

class OpenedApplications : public FamilyApplicationsTest, public ::testing::WithParamInterface<OpenedCase>
{
};

TEST_P(OpenedApplications, NameTheFirstFamilyApplicationThatCounts)
{
    for (const RunningBundle& running : GetParam().running) {
        // The "own" folder means the main bundle itself, so no new bundle is written and the
        // running application's own executable is launched.
        const QString path = QString(running.folder) == "own"
                                 ? platform::Bundle::main().path()
                                 : bundle(running.folder, running.name, running.identifier);
        launch(path);
    }

    // A nullptr in the row means an empty QString is expected.
    EXPECT_EQ(UFile::brenvikAppOpened(), GetParam().lenient ? QString(GetParam().lenient) : QString());
    EXPECT_EQ(UFile::brenvikAppOpenedStrict(), GetParam().strict ? QString(GetParam().strict) : QString());
}

INSTANTIATE_TEST_SUITE_P(System, OpenedApplications, ::testing::ValuesIn(kOpenedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyApplicationsTest, ApplicationThatHasJustEndedIsNotReported)
{
    const pid_t compta = launch(bundle("apps", "Compta", "com.brenvik.Compta"));
    const QString paie = bundle("apps", "Paie", "com.brenvik.Paie");
    launch(paie);
    // The listing is frozen while both run, so after the kill it still shows Compta, and the code
    // under test has to drop it by itself.
    processes->snapshot = processes->processes();
    ::kill(compta, SIGKILL);
    // Asserted before asking, so the process is gone and not merely signalled.
    ASSERT_TRUE(ends(compta));

    const QList<RunningApplication> opened = UFile::_brenvikOpenedAppsWithAllowedApps({});

    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().bundlePath, paie);
}

TEST_F(FamilyApplicationsTest, QuitEveryApplicationKillsTheUtilitiesAndAsksTheOthers)
{
    const pid_t compta = launch(bundle("apps", "Compta", "com.brenvik.Compta"));
    // Only a forced end stops it.
    const pid_t utilities = launch(bundle("apps", "Utilitaires", "com.brenvik.Utilitaires"), true);
    const pid_t updater = launch(bundle("apps", "MiseAJour", "com.brenvik.MiseAJour"));
    const pid_t own = launch(platform::Bundle::main().path());

    EXPECT_TRUE(UFile::quitEveryBrenvikApp());

    EXPECT_TRUE(ends(compta));
    // The utilities ignore TERM, so their end shows that they were sent SIGKILL.
    EXPECT_TRUE(ends(utilities));
    // The updater and the main bundle are expected to report a nonzero processState after the
    // quit.
    EXPECT_NE(processState(updater), 0);
    EXPECT_NE(processState(own), 0);
    EXPECT_EQ(reportedErrors(), QList<qint64>());
}

} // namespace
