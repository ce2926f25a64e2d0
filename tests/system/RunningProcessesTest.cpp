#include "RunningProcesses.h"

namespace {

// What the lookup should answer.
enum class Found
{
    Child,  // the process the test started
    Header, // the header line: 0
    Nothing // -1
};

// In a query, "%n" is the child's executable name, "%u" its unique part (without the suffix) and "%p" its path.
struct LookupCase
{
    const char* name;
    const char* executableSuffix;
    const char* query;
    bool fullPath;
    Found found;
};

const LookupCase kLookupCases[] = {
    {"ShortFormByName", "", "%n", false, Found::Child},
    // A part of a longer name finds the longer one.
    {"ShortFormByPartOfName", "-helper", "%u", false, Found::Child},
    {"ShortFormNeverShowsThePath", "", "%p", false, Found::Nothing},
    // The kernel keeps 15 characters of an executable's name.
    {"ShortFormByLongName", "-long-helper", "%n", false, Found::Child},
    {"FullFormByPath", "", "%p", true, Found::Child},
    {"FullFormByName", "", "%n", true, Found::Child},
    {"FullFormByArgument", "", "%p 600", true, Found::Child},
    {"ShortFormHeader", "", "COMMAND", false, Found::Header},
    {"FullFormHeader", "", "COMMAND", true, Found::Header},
    {"NoSuchProcess", "", "%nX", false, Found::Nothing},
    {"EmptyName", "", "", false, Found::Nothing},
};

class ProcessLookup : public RunningProcessesTest, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(ProcessLookup, AnswersTheFirstLineHoldingTheName)
{
    const QString unique = uniqueName();
    const QString name = unique + GetParam().executableSuffix;
    const QString path = copySleep("folder/" + name);
    const pid_t child = start(path);
    QString query = QString::fromUtf8(GetParam().query);
    query.replace("%n", name).replace("%u", unique).replace("%p", path);

    const qint64 expected = GetParam().found == Found::Child ? child : GetParam().found == Found::Header ? 0 : -1;
    EXPECT_EQ(UFile::getProcessPID(query, GetParam().fullPath), expected) << query.toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, ProcessLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunningProcessesTest, EveryProcessOfTheNameAnswersItsIdentifierAsText)
{
    const QString name = uniqueName();
    const pid_t first = start(copySleep("one/" + name));
    const pid_t second = start(copySleep("two/" + name));

    QStringList identifiers = UFile::getPIDsForProcessName(name);
    identifiers.sort();
    QStringList expected{QString::number(first), QString::number(second)};
    expected.sort();
    EXPECT_EQ(identifiers, expected);
    EXPECT_EQ(UFile::getPIDsForProcessName(name + "X"), QStringList());
}

TEST_F(RunningProcessesTest, QuitReturnsOnceTheProcessHasGone)
{
    const QString name = uniqueName();
    const pid_t child = start(copySleep(name));

    UFile::quitApplication(name);

    EXPECT_EQ(UFile::getProcessPID(name, false), -1);
    EXPECT_EQ(processState(child), 0);
    EXPECT_EQ(console, QStringList());
}

// Only the process signalled is waited for: a second one of the name, never signalled, stays.
TEST_F(RunningProcessesTest, QuitWaitsForTheProcessSignalledOnly)
{
    const QString name = uniqueName();
    const pid_t first = start(copySleep("one/" + name));
    const pid_t second = start(copySleep("two/" + name));
    const pid_t signalled = pid_t(UFile::getProcessPID(name, false));

    UFile::quitApplication(name);

    EXPECT_EQ(processState(signalled), 0);
    EXPECT_NE(processState(signalled == first ? second : first), 0);
    EXPECT_EQ(console, QStringList());
}

// A process that ignores the termination signal no longer holds the caller for ever.
TEST_F(RunningProcessesTest, QuitGivesUpOnAProcessThatIgnoresTheSignal)
{
    const QString name = uniqueName();
    const QString program = copySleep(name);
    // An ignored signal stays ignored across exec.
    const pid_t child = start(QStringLiteral("/bin/sh"), {"-c", "trap '' TERM; exec \"$0\" 600", program});
    ASSERT_TRUE(eventually([&] { return UFile::getProcessPID(name, false) == child; }));

    UFile::quitApplication(name);

    EXPECT_NE(processState(child), 0);
    EXPECT_EQ(console,
              QStringList{"### quitApplication: “" + name + "” still runs 5 seconds after being asked to quit"});
    EXPECT_EQ(reportedErrors(), QList<qint64>());
}

enum class Target
{
    Child,
    Missing,
    Header
};

struct KillCase
{
    const char* name;
    Target target;
    const char* line; // "%@" is the name asked for
};

const KillCase kKillCases[] = {
    {"Running", Target::Child, "### killProcessWithName: Killed “%@” with success"},
    {"NoSuchProcess", Target::Missing, "### killProcessWithName: No processed named “%@”. Nothing done."},
    // The header's identifier 0 would signal this process's whole group.
    {"HeaderNamesNoProcess", Target::Header, "### killProcessWithName: No processed named “%@”. Nothing done."},
};

class KillByName : public RunningProcessesTest, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(KillByName, SignalsOnceAndSaysSo)
{
    const QString name = uniqueName();
    const pid_t child = start(copySleep(name));
    const QString asked = GetParam().target == Target::Child     ? name
                          : GetParam().target == Target::Missing ? name + "X"
                                                                 : QStringLiteral("COMMAND");

    UFile::killProcessWithName(asked);

    EXPECT_EQ(console, QStringList{QString::fromUtf8(GetParam().line).replace("%@", asked)});
    if (GetParam().target == Target::Child)
        EXPECT_TRUE(ends(child));
    else
        EXPECT_NE(processState(child), 0);
}

INSTANTIATE_TEST_SUITE_P(System, KillByName, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
