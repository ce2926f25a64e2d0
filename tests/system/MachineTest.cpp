#include "FileTest.h"
#include "platform/MachineInfo.h"
#include "system/UFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

struct VersionCodeCase
{
    const char* name;
    platform::OperatingSystemVersion version;
    qint32 code;
    const char* text;
};

const VersionCodeCase kVersionCodes[] = {
    {"MacOS11_7", {11, 7, 0}, 0x110000, "11.7"}, {"MacOS15_1", {15, 1, 2}, 0x150000, "15.1"},
    {"MacOS19", {19, 0, 0}, 0x190000, "19.0"},   {"MacOS10_15", {10, 15, 7}, 0x990000, "10.15"},
    {"MacOS20", {20, 0, 0}, 0x990000, "20.0"},   {"Unreadable", {0, 0, 0}, 0x990000, "0.0"},
};

class VersionCode : public IsolatedTest, public ::testing::WithParamInterface<VersionCodeCase>
{
};

TEST_P(VersionCode, SpellsTheMajorVersionInHexadecimal)
{
    system->version = GetParam().version;
    qint32 code = 0, major = -1, minor = -1, patch = -1;
    QString text;
    UFile::getOSXVersion(&code, &text, &major, &minor, &patch);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(std::tie(major, minor, patch),
              std::tie(GetParam().version.major, GetParam().version.minor, GetParam().version.patch));

    qint32 codeAlone = 0;
    UFile::getOSXVersion(&codeAlone, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(codeAlone, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(System, VersionCode, ::testing::ValuesIn(kVersionCodes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, MarkerTestFindsFilesFoldersAndDanglingLinks)
{
    const QString folder = home() + "/marker";
    EXPECT_FALSE(UFile::checkOldVersion(folder));
    QDir().mkpath(folder);
    EXPECT_TRUE(UFile::checkOldVersion(folder));

    QFile file(home() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(UFile::checkOldVersion(file.fileName()));

    ASSERT_TRUE(QFile::link(home() + "/nowhere", home() + "/dangling"));
    EXPECT_TRUE(UFile::checkOldVersion(home() + "/dangling"));
    EXPECT_FALSE(UFile::checkOldVersion(QString()));
}

struct ComputerNameCase
{
    const char* name;
    QString computer;
    std::optional<QByteArray> host;
    QString expected;
    QList<qint64> errors;
};

const ComputerNameCase kComputerNames[] = {
    {"NameGivenByTheUser", "Bureau de Léa", "poste", "Bureau de Léa", {}},
    {"HostNameWhenNoneGiven", "", "poste-7", "poste-7", {}},
    {"Utf8HostName", "", QByteArray("caf\xc3\xa9"), "café", {}},
    {"HostNameUnreadable", "", std::nullopt, "inconnu", {15057}},
    {"HostNameNotUtf8", "", QByteArray("caf\xe9"), "inconnu", {15985}},
};

class ComputerName : public FileTest, public ::testing::WithParamInterface<ComputerNameCase>
{
};

TEST_P(ComputerName, FallsBackToTheHostNameThenToUnknown)
{
    system->computer = GetParam().computer;
    system->host = GetParam().host;
    EXPECT_EQ(UFile::computerName(), GetParam().expected);
    EXPECT_EQ(reportedErrors(), GetParam().errors);
    EXPECT_EQ(dialogs->requests.size(), GetParam().errors.size());
}

INSTANTIATE_TEST_SUITE_P(System, ComputerName, ::testing::ValuesIn(kComputerNames),
                         [](const auto& info) { return std::string(info.param.name); });

// The machine-information file that names the computer on Linux.
struct MachineInfoCase
{
    const char* name;
    QByteArray text;
    QString prettyName;
};

const MachineInfoCase kMachineInfos[] = {
    {"Plain", "PRETTY_HOSTNAME=Poste\nCHASSIS=laptop\n", "Poste"},
    {"DoubleQuoted", "ICON_NAME=computer\nPRETTY_HOSTNAME=\"Bureau de L\xc3\xa9\x61\"\n", "Bureau de Léa"},
    {"SingleQuotedWithQuotes", "PRETTY_HOSTNAME='Poste \"2\"'", "Poste \"2\""},
    {"BackslashEscapes", "PRETTY_HOSTNAME=Poste\\ de\\ test", "Poste de test"},
    {"LastOneCounts", "PRETTY_HOSTNAME=Ancien\nPRETTY_HOSTNAME=Nouveau\n", "Nouveau"},
    {"CommentIgnored", "# PRETTY_HOSTNAME=Commentaire\n", ""},
    {"OtherKeyWithSamePrefix", "PRETTY_HOSTNAME_OLD=Ancien\n", ""},
    {"NoneSet", "CHASSIS=desktop\n", ""},
};

class PrettyHostName : public IsolatedTest, public ::testing::WithParamInterface<MachineInfoCase>
{
};

TEST_P(PrettyHostName, IsReadAsTheShellWould)
{
    EXPECT_EQ(platform::prettyHostName(GetParam().text), GetParam().prettyName);
}

INSTANTIATE_TEST_SUITE_P(System, PrettyHostName, ::testing::ValuesIn(kMachineInfos),
                         [](const auto& info) { return std::string(info.param.name); });

struct BootCase
{
    const char* name;
    std::optional<qint64> secondsBeforeNow; // nothing: the boot time cannot be read
    quint64 expectedAtLeast;
    bool expectedZero;
};

const BootCase kBoots[] = {
    {"HourAgo", 3600, 3600, false},
    {"Unreadable", std::nullopt, 0, true},
    {"AheadOfTheClock", -600, 0, true},
};

class StartupTime : public IsolatedTest, public ::testing::WithParamInterface<BootCase>
{
};

TEST_P(StartupTime, CountsWholeSecondsSinceTheBoot)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    if (GetParam().secondsBeforeNow)
        system->boot = before - *GetParam().secondsBeforeNow;
    system->log = "Jan 01 00:00:01 poste kernel[0]: Linux\n";

    const quint64 seconds = UFile::startupTime();
    const QString log = UFile::legacyConsoleSinceStartup();
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    if (GetParam().expectedZero) {
        EXPECT_EQ(seconds, 0u);
    } else {
        EXPECT_GE(seconds, GetParam().expectedAtLeast);
        EXPECT_LE(seconds, GetParam().expectedAtLeast + quint64(after - before));
    }
    // The log is read from the boot, or from now when the boot is unknown.
    ASSERT_EQ(system->logRequests.size(), 1);
    const qint64 from = system->boot && !GetParam().expectedZero ? *system->boot : before;
    EXPECT_GE(system->logRequests[0], from - (after - before));
    EXPECT_LE(system->logRequests[0], from + (after - before));
    EXPECT_EQ(log, system->log);
}

INSTANTIATE_TEST_SUITE_P(System, StartupTime, ::testing::ValuesIn(kBoots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, UnreadableSystemLogIsEmptyNotNil)
{
    const QString log = UFile::legacyConsoleSinceStartup();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(log.isNull());
}

struct FileManagerCase
{
    const char* name;
    std::optional<qint64> offsetFromOwnProcess; // nothing: no file manager runs
    bool reopened;
};

const FileManagerCase kFileManagers[] = {
    {"NoFileManager", std::nullopt, true},
    {"FileManagerStartedLater", 1, true},
    {"FileManagerStartedBefore", -1, false},
};

class ReopenedAfterReboot : public IsolatedTest, public ::testing::WithParamInterface<FileManagerCase>
{
};

TEST_P(ReopenedAfterReboot, ComparesWithTheFileManagersProcess)
{
    if (GetParam().offsetFromOwnProcess)
        system->fileManager = QCoreApplication::applicationPid() + *GetParam().offsetFromOwnProcess;
    EXPECT_EQ(UFile::reopenedAfterReboot(), GetParam().reopened);
}

INSTANTIATE_TEST_SUITE_P(System, ReopenedAfterReboot, ::testing::ValuesIn(kFileManagers),
                         [](const auto& info) { return std::string(info.param.name); });

// The real system log tool is looked up on the path; a tool of the test's own stands in for it.
struct LogToolCase
{
    const char* name;
    const char* script; // nothing: no tool on the path
    bool answersItsArguments;
};

const LogToolCase kLogTools[] = {
    {"ToolAnswers", "#!/bin/sh\necho \"$@\"\n", true},
    {"ToolFails", "#!/bin/sh\necho partial\nexit 1\n", false},
    {"NoTool", nullptr, false},
};

class SystemLogTool : public FileTest, public ::testing::WithParamInterface<LogToolCase>
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        _savedPath = qgetenv("PATH");
        QDir().mkpath(home() + "/bin");
        qputenv("PATH", (home() + "/bin").toUtf8());
        platform::SystemFacts::replace(std::make_unique<platform::SystemFacts>());
    }
    void TearDown() override
    {
        qputenv("PATH", _savedPath);
        FileTest::TearDown();
    }

private:
    QByteArray _savedPath;
};

TEST_P(SystemLogTool, IsReadSinceTheBootOrEmpty)
{
    if (GetParam().script) {
        const QString tool = writeFile("bin/journalctl", GetParam().script);
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString log = UFile::legacyConsoleSinceStartup();
    EXPECT_FALSE(log.isNull());
    if (!GetParam().answersItsArguments) {
        EXPECT_EQ(log, "");
        return;
    }
    const QStringList arguments = log.trimmed().split(' ');
    ASSERT_EQ(arguments.size(), 4) << log.toStdString();
    EXPECT_EQ(arguments.first(3), QStringList({"--no-pager", "--quiet", "--output=short"}));
    ASSERT_TRUE(arguments[3].startsWith("--since=@"));
    const qint64 boot = *platform::SystemFacts().bootTime();
    EXPECT_NEAR(arguments[3].mid(9).toLongLong(), boot, 2);
}

INSTANTIATE_TEST_SUITE_P(System, SystemLogTool, ::testing::ValuesIn(kLogTools),
                         [](const auto& info) { return std::string(info.param.name); });

// Facts that hold on any Linux machine, read from the real one.
TEST_F(FileTest, RealComputerNameIsNeverEmpty)
{
    platform::SystemFacts::replace(std::make_unique<platform::SystemFacts>());
    EXPECT_FALSE(UFile::computerName().isEmpty());
    EXPECT_EQ(reportedErrors(), QList<qint64>());
    EXPECT_GT(UFile::startupTime(), 0u);
}

} // namespace
