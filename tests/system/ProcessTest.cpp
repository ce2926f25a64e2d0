/*
 * Runs real child processes through UFile's three launchers and checks their answers, the error
 * numbers and lines written to the captured console, and what reaches this process's own stdout
 * and stderr. executeUnixApp waits and answers success, executeAndReadUnixApp waits and answers
 * one stream as text, and executeAndGetUnixApp starts a tool and answers its identifier. Tools are
 * shell scripts that the ProcessTest fixture writes in the temporary home. StreamCapture objects
 * are built before a call so that the child inherits the redirected streams, and they are released
 * before their content is checked.
 */
#include "ProcessTest.h"
#include "system/UFile.h"

#include <QDir>

namespace {

// A tool path beginning with "~/" lies in the test's home.
struct RunCase
{
    const char* name;
    const char* tool;
    // Passed to the tool as separate arguments, with no shell in between.
    QStringList arguments;
    // Passed on as executeUnixApp's third argument. In the cases it removes the reported error
    // number but not the path line.
    bool quiet;
    bool succeeds;
    // Error numbers expected on the console, in order, as reportedErrors finds them.
    QList<qint64> errors;
    // Whether some console line is exactly the tool's path.
    bool pathOnConsole;
};

// A shell that kills itself with SIGKILL counts as a failure, just like a non-zero exit. A missing
// tool writes an error number and its path, and the quiet form writes only the path. An existing
// file that is not a program fails silently.
const RunCase kRunCases[] = {
    {"True", "/bin/true", {}, false, true, {}, false},
    {"False", "/bin/false", {}, false, false, {}, false},
    {"ExitStatus3", "/bin/sh", {"-c", "exit 3"}, false, false, {}, false},
    {"EndedBySignal", "/bin/sh", {"-c", "kill -KILL $$"}, false, false, {}, false},
    // Through a shell, the space would split the argument and the star would match the home's files.
    {"ArgumentsArriveWhole",
     "/bin/sh",
     {"-c", "test $# = 2 && test \"$1\" = 'a b' && test \"$2\" = '*'", "sh", "a b", "*"},
     false,
     true,
     {},
     false},
    {"MissingTool", "~/missing", {}, false, false, {16231}, true},
    {"MissingToolQuiet", "~/missing", {}, true, false, {}, true},
    {"NotExecutable", "~/data.txt", {}, false, false, {}, false},
};

class RunAndWait : public ProcessTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(RunAndWait, AnswersWhetherTheToolExitedWithStatusZero)
{
    // Every case writes data.txt, so that the NotExecutable case finds a file that is not a
    // program.
    writeFile("data.txt", "not a program\n");
    QString tool = GetParam().tool;
    // mid(1) keeps the slash, so "~/missing" becomes home() + "/missing".
    if (tool.startsWith("~/"))
        tool = home() + tool.mid(1);

    EXPECT_EQ(UFile::executeUnixApp(tool, GetParam().arguments, GetParam().quiet), GetParam().succeeds);
    EXPECT_EQ(reportedErrors(), GetParam().errors);
    // QStringList::contains compares whole lines, so a line that merely mentions the path does not
    // count.
    EXPECT_EQ(console.contains(tool), GetParam().pathOnConsole) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, RunAndWait, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, WaitedToolWritesOnOurOwnStreams)
{
    const QString tool = writeTool("both.sh", "echo out; echo err >&2");
    StreamCapture output(STDOUT_FILENO, home() + "/stdout");
    StreamCapture error(STDERR_FILENO, home() + "/stderr");
    const bool succeeded = UFile::executeUnixApp(tool, {}, false);
    // Each stream gets exactly its own line, so the child wrote straight onto our descriptors.
    EXPECT_EQ(error.release(), "err\n");
    EXPECT_EQ(output.release(), "out\n");
    EXPECT_TRUE(succeeded);
}

// readOutput picks the stream to read: stdout when true, stderr when false. The stream not read
// should reach this process's own stream, as ownOutput or ownError.
struct ReadCase
{
    const char* name;
    const char* commands;
    QStringList arguments;
    bool readOutput;
    const char* answer;
    QByteArray ownOutput;
    QByteArray ownError;
};

// "$HOME" arrives literally because no shell expands it. Invalid UTF-8, or a sequence cut off at
// the end, gives an empty answer. A failing exit status with nothing written also gives an empty
// answer, never a null one.
const ReadCase kReadCases[] = {
    {"OutputReadErrorOurs", "printf 'out\\n'; printf 'err\\n' >&2", {}, true, "out\n", "", "err\n"},
    {"ErrorReadOutputOurs", "printf 'out\\n'; printf 'err\\n' >&2", {}, false, "err\n", "out\n", ""},
    {"Arguments", "printf '%s|' \"$@\"", {"a b", "*", "$HOME"}, true, "a b|*|$HOME|", "", ""},
    {"Utf8", "printf 'caf\\303\\251 \\342\\202\\254'", {}, true, "café €", "", ""},
    {"NotUtf8", "printf 'a\\377b'", {}, true, "", "", ""},
    {"SequenceCutAtTheEnd", "printf 'caf\\303'", {}, true, "", "", ""},
    {"NothingWrittenFailingStatus", "exit 4", {}, true, "", "", ""},
    {"ErrorNothingWritten", "echo out", {}, false, "", "out\n", ""},
};

class RunAndRead : public ProcessTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(RunAndRead, AnswersTheStreamReadAndLeavesTheOtherOne)
{
    const QString tool = writeTool("tool.sh", GetParam().commands);
    StreamCapture output(STDOUT_FILENO, home() + "/stdout");
    StreamCapture error(STDERR_FILENO, home() + "/stderr");
    const QString answer = UFile::executeAndReadUnixApp(tool, GetParam().arguments, GetParam().readOutput);
    EXPECT_EQ(error.release(), GetParam().ownError);
    EXPECT_EQ(output.release(), GetParam().ownOutput);
    EXPECT_EQ(answer, QString::fromUtf8(GetParam().answer));
    // An empty answer must still be non-null, because null is kept for a tool that is missing.
    EXPECT_FALSE(answer.isNull());
    // A failed read is never reported on the console.
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, RunAndRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, ReadingTakesMoreThanAPipeHolds)
{
    // 300000 bytes is more than a pipe holds (65536 bytes by default on Linux), so the child
    // blocks unless the launcher drains stdout while it runs. The final stderr line shows that the
    // child reached its end.
    const QString tool = writeTool("many.sh", "head -c 300000 /dev/zero | tr '\\0' x; echo end >&2");
    StreamCapture error(STDERR_FILENO, home() + "/stderr");
    const QString answer = UFile::executeAndReadUnixApp(tool, {});
    EXPECT_EQ(error.release(), "end\n");
    EXPECT_EQ(answer, QString(300000, 'x'));
}

TEST_F(ProcessTest, ReadingAMissingToolAnswersNilQuietly)
{
    // A missing tool answers null whichever stream is asked for, and reports nothing on the
    // console or in dialogs.
    EXPECT_TRUE(UFile::executeAndReadUnixApp(home() + "/missing", {}).isNull());
    EXPECT_TRUE(UFile::executeAndReadUnixApp(home() + "/missing", {"-x"}, false).isNull());
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_F(ProcessTest, ReadingAToolThatCannotStartAnswersEmpty)
{
    // A file that exists but cannot run answers an empty, non-null string. This sets it apart from
    // a missing tool.
    const QString data = writeFile("data.txt", "not a program\n");
    const QString answer = UFile::executeAndReadUnixApp(data, {});
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(answer.isNull());
}

TEST_F(ProcessTest, StartedToolRunsOnAndLeavesNoZombieOnceEnded)
{
    // The tool waits for the test's go, giving up after half a minute.
    const QString tool =
        writeTool("waiting.sh", "echo $$ > \"$1.pid\"\n"
                                "i=0; while [ ! -e \"$1\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done");
    // The script's first argument: it records its identifier in go.pid and polls for go to exist,
    // 600 times 0.05 s, or about 30 s.
    const QString go = home() + "/go";
    const qint32 process = UFile::executeAndGetUnixApp(tool, {go});
    ASSERT_GT(process, 0);
    // The answered identifier is the script's own $$, so no extra process stands between the
    // launcher and the tool.
    EXPECT_EQ(writtenByChild(go + ".pid").trimmed(), QByteArray::number(process));
    const char running = processState(process);
    // 0 means the process is gone and 'Z' means it ended without being collected. Either would
    // mean the tool did not run on after the call returned.
    EXPECT_TRUE(running != 0 && running != 'Z') << "state " << running;

    // Once go exists the script ends. Its table entry can only vanish if someone waits for it,
    // which shows the launcher collects its children.
    writeFile("go", "");
    EXPECT_TRUE(eventually([&] { return processState(process) == 0; }))
        << "process " << process << " stays in the process table, state " << processState(process);
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
}

struct StartFailureCase
{
    const char* name;
    const char* tool;
    QList<qint64> errors;
    bool pathOnConsole;
};

// A missing tool reports a different error number from the waiting launcher's, and a non-program
// reports none and no path.
const StartFailureCase kStartFailures[] = {
    {"MissingTool", "missing", {16232}, true},
    {"NotExecutable", "data.txt", {}, false},
};

class StartFailure : public ProcessTest, public ::testing::WithParamInterface<StartFailureCase>
{
};

TEST_P(StartFailure, AnswersZero)
{
    writeFile("data.txt", "not a program\n");
    // Both tools lie directly in the home, and data.txt is written first so that it exists.
    const QString tool = home() + '/' + GetParam().tool;
    EXPECT_EQ(UFile::executeAndGetUnixApp(tool, {}), 0);
    EXPECT_EQ(reportedErrors(), GetParam().errors);
    EXPECT_EQ(console.contains(tool), GetParam().pathOnConsole) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, StartFailure, ::testing::ValuesIn(kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
