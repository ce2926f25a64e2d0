/*
 * Tests UFile's script helpers. Three escapers turn text into the inside of a script string
 * literal. The in-process runner goes through the fixture's recording engine, scripts, whose
 * outcome a test sets and whose scripts list records each run. Non-blocking and delayed scripts
 * are handed to the executable named by scripts->runner, which tests replace with shell scripts
 * that record their arguments. openFolderInFinder runs a generated script and falls back to the
 * fixture's workspace only when there is no engine.
 */
#include "ProcessTest.h"
#include "system/UFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Escaper = QString (*)(const QString&, qint64);

// software is passed through as the escaper's second argument. The cases show that it changes how
// line ends and paragraphs are written.
struct EscapeCase
{
    const char* name;
    Escaper escaper;
    const char* text;
    qint64 software;
    const char* escaped;
};

// A quote becomes a " & quote & " splice, and a backslash is dropped. The plain form turns every
// line end into \r only for software 1. The returns form makes each line end, with \r\n counted as
// one, a " & return & " splice. The HTML form escapes < > &, including an & already in an entity,
// maps € to &euro; and line ends to <br>, and wraps the result in <p> only for software 3.
const EscapeCase kEscapeCases[] = {
    {"Plain_Empty", &UFile::appleScriptString, "", 0, ""},
    {"Plain_QuoteInTheMiddle", &UFile::appleScriptString, "say \"hi\" now", 0,
     "say \" & quote & \"hi\" & quote & \" now"},
    {"Plain_BackslashDropped", &UFile::appleScriptString, "C:\\dir\\\"x", 0, "C:dir\" & quote & \"x"},
    {"Plain_Client0_LineEndsKept", &UFile::appleScriptString, "a\r\nb\nc\rd", 0, "a\r\nb\nc\rd"},
    {"Plain_Client1_LineEndsReturns", &UFile::appleScriptString, "a\r\nb\nc\rd", 1, "a\rb\rc\rd"},
    {"Plain_Client3_LineEndsKept", &UFile::appleScriptString, "a\r\nb\nc", 3, "a\r\nb\nc"},
    {"Plain_Client7_Ampersand", &UFile::appleScriptString, "<a & b>", 7, "<a & b>"},

    {"Returns_Empty", &UFile::appleScriptStringWithReturns, "", 1, ""},
    {"Returns_Client0_EveryLineEnd", &UFile::appleScriptStringWithReturns, "a\r\nb\rc\nd", 0,
     "a\" & return & \"b\" & return & \"c\" & return & \"d"},
    {"Returns_Client1_Same", &UFile::appleScriptStringWithReturns, "a\r\nb", 1, "a\" & return & \"b"},
    {"Returns_BlankLineKept", &UFile::appleScriptStringWithReturns, "a\n\nb", 3, "a\" & return & \"\" & return & \"b"},
    {"Returns_QuoteAndBackslash", &UFile::appleScriptStringWithReturns, "\\\"x\"\n", 0,
     "\" & quote & \"x\" & quote & \"\" & return & \""},

    {"Html_Empty", &UFile::appleScriptHTMLString, "", 3, ""},
    {"Html_Client0_LessThanAndLineFeed", &UFile::appleScriptHTMLString, "a<b\n", 0, "a&lt;b<br>"},
    {"Html_Client3_Paragraph", &UFile::appleScriptHTMLString, "a<b\n", 3, "<p>a&lt;b<br></p>"},
    {"Html_Client7_NoParagraph", &UFile::appleScriptHTMLString, "a<b\n", 7, "a&lt;b<br>"},
    {"Html_AmpersandOnceOnly", &UFile::appleScriptHTMLString, "Tom & \"Jerry\" &euro;", 0,
     "Tom &amp; \" & quote & \"Jerry\" & quote & \" &amp;euro;"},
    {"Html_Euro", &UFile::appleScriptHTMLString, "12 € > 10 €", 0, "12 &euro; &gt; 10 &euro;"},
    {"Html_EveryLineEnd", &UFile::appleScriptHTMLString, "a\r\nb\rc\nd", 1, "a<br>b<br>c<br>d"},
    {"Html_TagsAndBackslash", &UFile::appleScriptHTMLString, "<p>\\n</p>", 0, "&lt;p&gt;n&lt;/p&gt;"},
};

class Escaping : public IsolatedTest, public ::testing::WithParamInterface<EscapeCase>
{
};

TEST_P(Escaping, WritesTheInsideOfAScriptString)
{
    const QString escaped = GetParam().escaper(QString::fromUtf8(GetParam().text), GetParam().software);
    EXPECT_EQ(escaped, QString::fromUtf8(GetParam().escaped));
    // Even empty text answers a non-null string.
    EXPECT_FALSE(escaped.isNull());
}

INSTANTIATE_TEST_SUITE_P(System, Escaping, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, InProcessScriptIsRunAndItsFailureNotTold)
{
    // The engine answers failure, yet the call must still pass the script through and stay silent.
    scripts->outcome = {platform::ScriptOutcome::Status::Failed, "syntax error"};
    UFile::executeAppleScript("beep");
    EXPECT_EQ(scripts->scripts, QStringList{"beep"});
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

#ifndef Q_OS_MACOS
TEST_F(IsolatedTest, WithoutAnEngineEveryScriptFailsQuietly)
{
    // Off macOS, the system engine reports NoEngine with a non-empty error text.
    platform::ScriptEngine::replace(std::make_unique<platform::SystemScriptEngine>());
    const platform::ScriptOutcome outcome = platform::ScriptEngine::current().run("beep");
    EXPECT_EQ(outcome.status, platform::ScriptOutcome::Status::NoEngine);
    EXPECT_FALSE(outcome.error.isEmpty());

    UFile::executeAppleScript("beep");
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

TEST_F(IsolatedTest, WithoutTheScriptRunnerANonBlockingScriptIsAnError)
{
    platform::ScriptEngine::replace(std::make_unique<platform::SystemScriptEngine>());
    ASSERT_EQ(platform::ScriptEngine::current().runnerPath(), "/usr/bin/osascript");
    // The error path can only be seen where the fixed runner path is absent.
    if (QFileInfo::exists("/usr/bin/osascript"))
        GTEST_SKIP() << "this machine has a script runner";
    UFile::executeNonBlockingAppleScript("beep");
    // The error number is the first console line, together with exactly one dialog request.
    EXPECT_EQ(console.value(0), "Error 16129");
    EXPECT_EQ(dialogs->requests.size(), 1);
}
#endif

TEST_F(ProcessTest, NonBlockingScriptMissingRunnerIsError16129)
{
    // A runner path that names no file.
    scripts->runner = home() + "/osascript";
    UFile::executeNonBlockingAppleScript("beep");
    EXPECT_EQ(reportedErrors(), QList<qint64>{16129});
}

TEST_F(ProcessTest, NonBlockingScriptRunsOnItsOwnAndItsOutputIsThrownAway)
{
    // The runner speaks on both streams before it tells the test its arguments, then waits for the go.
    scripts->runner = writeTool("osascript", "echo noise; echo noise >&2\n"
                                             "printf '%s\\n' $$ \"$@\" > \"$HOME/arguments.new\"\n"
                                             "mv \"$HOME/arguments.new\" \"$HOME/arguments\"\n"
                                             "i=0; while [ ! -e \"$HOME/go\" ] && [ $i -lt 600 ]; do "
                                             "sleep 0.05; i=$((i + 1)); done");
    StreamCapture output(STDOUT_FILENO, home() + "/stdout");
    StreamCapture error(STDERR_FILENO, home() + "/stderr");
    UFile::executeNonBlockingAppleScript("display dialog \"Bonjour\"\nbeep");
    // The runner writes its arguments only after its noise, so once they appear, the noise has
    // already been written.
    const QByteArray arguments = writtenByChild(home() + "/arguments");
    const QList<QByteArray> lines = arguments.split('\n');
    // Five lines: the identifier, "-e", the script's two lines (it is passed as one argument) and
    // the empty piece after the last newline.
    ASSERT_EQ(lines.size(), 5) << arguments.toStdString();
    EXPECT_EQ(lines.at(1), "-e");
    EXPECT_EQ(lines.at(2) + '\n' + lines.at(3), "display dialog \"Bonjour\"\nbeep");
    const pid_t runner = lines.at(0).toInt();
    const char running = processState(runner);
    // The runner is still alive after the call returned, so the call did not wait for it.
    EXPECT_TRUE(running != 0 && running != 'Z') << "state " << running;

    writeFile("go", "");
    EXPECT_TRUE(eventually([&] { return processState(runner) == 0; }))
        << "runner " << runner << " stays in the process table, state " << processState(runner);
    // The runner's noise reached neither of our streams, so its output was discarded.
    EXPECT_EQ(error.release(), "");
    EXPECT_EQ(output.release(), "");
    EXPECT_TRUE(reportedErrors().isEmpty());
}

// Builds the expected script text. The paths must already be escaped, and the reveal line is
// present only when revealLine is not null.
QString finderScript(const QString& folderLine, const QString& revealLine)
{
    return "tell application \"Finder\"\n"
           "activate\n"
           "if (exists of the front Finder window) is false then\n"
           "make new Finder window\n"
           "end if\n"
           "set target of front Finder window to (\"" +
           folderLine + "\" as POSIX file)\n" +
           (revealLine.isNull() ? QString() : "reveal (\"" + revealLine + "\" as POSIX file)\n") + "end tell\n";
}

// No item argument, an item that exists, or an item path with no file.
enum class Item
{
    None,
    Existing,
    Missing
};

struct FinderCase
{
    const char* name;
    Item item;
    platform::ScriptOutcome::Status outcome;
    bool shownByTheDesktop;
};

// Only NoEngine falls back to the desktop; a failed script does not. A missing item is neither
// revealed nor selected.
const FinderCase kFinderCases[] = {
    {"FolderOnly", Item::None, platform::ScriptOutcome::Status::Succeeded, false},
    {"ItemSelected", Item::Existing, platform::ScriptOutcome::Status::Succeeded, false},
    {"MissingItemNotSelected", Item::Missing, platform::ScriptOutcome::Status::Succeeded, false},
    {"ScriptErrorIgnored", Item::Existing, platform::ScriptOutcome::Status::Failed, false},
    {"NoEngine_FolderOnly", Item::None, platform::ScriptOutcome::Status::NoEngine, true},
    {"NoEngine_ItemSelected", Item::Existing, platform::ScriptOutcome::Status::NoEngine, true},
    {"NoEngine_MissingItem", Item::Missing, platform::ScriptOutcome::Status::NoEngine, true},
};

class ShowingAFolder : public FileTest, public ::testing::WithParamInterface<FinderCase>
{
};

TEST_P(ShowingAFolder, RunsTheFinderScriptElseAsksTheDesktop)
{
    // A quote and a backslash in the names show the escaping of both paths.
    const QString folder = home() + "/Mes \"devis\"";
    // The folder must exist, because a missing folder is never shown.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString item = folder + "/Devis\\1.pdf";
    if (GetParam().item == Item::Existing)
        writeFile("Mes \"devis\"/Devis\\1.pdf", "%PDF");
    // The quotes become splices and the backslash in the item name is dropped, giving Devis1.pdf.
    const QString escapedFolder = home() + "/Mes \" & quote & \"devis\" & quote & \"";
    const bool selected = GetParam().item == Item::Existing;
    scripts->outcome = {GetParam().outcome, {}};

    UFile::openFolderInFinder(folder, GetParam().item == Item::None ? QString() : item);

    // Exactly one script runs, whatever its outcome.
    EXPECT_EQ(scripts->scripts,
              QStringList{finderScript(escapedFolder, selected ? escapedFolder + "/Devis1.pdf" : QString())});
    // The fallback receives the raw paths, with no escaping.
    const QList<RecordingWorkspace::ShownFolder> shown{{folder, selected ? item : QString()}};
    EXPECT_EQ(workspace->shownFolders, GetParam().shownByTheDesktop ? shown : QList<RecordingWorkspace::ShownFolder>{});
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, ShowingAFolder, ::testing::ValuesIn(kFinderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, AMissingFolderIsNotShown)
{
    // Even when the fallback is possible, a missing folder is given neither a script nor the
    // desktop.
    scripts->outcome = {platform::ScriptOutcome::Status::NoEngine, {}};
    UFile::openFolderInFinder(home() + "/nowhere", home());
    EXPECT_TRUE(scripts->scripts.isEmpty());
    EXPECT_TRUE(workspace->shownFolders.isEmpty());
}

} // namespace

// The script goes through a temporary file that the runner is handed as its only argument and that stays.
TEST_F(ProcessTest, DelayedScriptHandsItsFileToTheRunner)
{
    // Records the argument count and the first argument, copies the script file's content, and
    // moves the list into place last.
    scripts->runner = writeTool("osascript", "printf '%s\\n' \"$#\" \"$1\" > \"$HOME/arguments.new\"\n"
                                             "cat \"$1\" > \"$HOME/script\"\n"
                                             "mv \"$HOME/arguments.new\" \"$HOME/arguments\"");
    const QString file = UFile::executeDelayedAppleScript("display dialog \"Déjà\"\nbeep");

    ASSERT_FALSE(file.isNull());
    // The file lies in QDir::tempPath() under the prefix shown.
    EXPECT_TRUE(file.startsWith(QDir::tempPath() + "/BRENVIK")) << file.toStdString();
    // Exactly one argument, the file's path.
    EXPECT_EQ(writtenByChild(home() + "/arguments"), "1\n" + file.toUtf8() + "\n");
    // In Mac OS Roman, the family's 8-bit encoding: é is 0x8E, à 0x88.
    EXPECT_EQ(readFile(home() + "/script"), QByteArray("display dialog \"D\x8Ej\x88\"\nbeep"));
    // The file is still there after the runner has read it.
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(reportedErrors().isEmpty());
}

TEST_F(ProcessTest, DelayedScriptErrors)
{
    scripts->runner = home() + "/osascript";
    // A missing runner answers null.
    EXPECT_TRUE(UFile::executeDelayedAppleScript("beep").isNull());
    EXPECT_EQ(reportedErrors(), QList<qint64>{16097});

    scripts->runner = writeTool("osascript", "true");
    writeFile("not-a-folder", "x");
    // With TMPDIR naming a regular file, QDir::tempPath() gives a path where no temporary file can
    // be created. The call then fails and reports a second error number.
    qputenv("TMPDIR", (home() + "/not-a-folder").toUtf8());
    EXPECT_TRUE(UFile::executeDelayedAppleScript("beep").isNull());
    // The console is not cleared between the two calls, so both numbers appear, in order.
    EXPECT_EQ(reportedErrors(), (QList<qint64>{16097, 914}));
}
