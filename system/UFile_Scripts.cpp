#include "base/DisplayError.h"
#include "base/TextFormat.h"
#include "platform/ScriptEngine.h"
#include "platform/Workspace.h"
#include "system/ChildProcess.h"
#include "system/UFile.h"
#include "text/UText.h"

#include <QFileInfo>

namespace {

constexpr qint64 kErrorRunnerMissing = 16129;      // the script runner to start without waiting does not exist
constexpr qint64 kErrorFileRunnerMissing = 16097;  // the script runner for a script file does not exist
constexpr qint64 kErrorNoScriptFile = 914;         // no temporary file could be made for the script
constexpr qint64 kErrorScriptFileNotWritten = 915; // the script could not be written to its file

constexpr qint64 kMailClient1 = 1;
constexpr qint64 kMailClient3 = 3;

// Closes the script's string literal, joins the script's own quote or return constant, and opens the
// literal again: the escaped text must stand between double quotes.
const QString kQuoteSplice = QStringLiteral("\" & quote & \"");
const QString kReturnSplice = QStringLiteral("\" & return & \"");

// Steps shared by every escaper: double quotes spliced, backslashes dropped (AppleScript would read them
// as escapes).
void spliceQuotesDropBackslashes(QString& text)
{
    text.replace(QLatin1Char('"'), kQuoteSplice);
    text.remove(QLatin1Char('\\'));
}

} // namespace

QString UFile::appleScriptString(const QString& text, qint64 software)
{
    if (text.isEmpty())
        return QStringLiteral("");
    QString escaped = text;
    spliceQuotesDropBackslashes(escaped);
    if (software == kMailClient1) {
        escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        escaped.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    }
    return escaped;
}

QString UFile::appleScriptStringWithReturns(const QString& text, qint64 software)
{
    Q_UNUSED(software);
    if (text.isEmpty())
        return QStringLiteral("");
    QString escaped = text;
    spliceQuotesDropBackslashes(escaped);
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    escaped.replace(QLatin1Char('\n'), kReturnSplice);
    return escaped;
}

QString UFile::appleScriptHTMLString(const QString& text, qint64 software)
{
    if (text.isEmpty())
        return QStringLiteral("");
    // First, so that the ampersands written by the later steps stay as they are.
    QString escaped = QString(text).replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    spliceQuotesDropBackslashes(escaped);
    escaped.replace(UText::localizedString(QStringLiteral("kSymboleEuro")), QStringLiteral("&euro;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (software == kMailClient3)
        escaped = QStringLiteral("<p>") + escaped + QStringLiteral("</p>");
    return escaped;
}

void UFile::executeAppleScript(const QString& source)
{
    // The callers of this form do not care whether the script did its work.
    platform::ScriptEngine::current().run(source);
}

QString UFile::executeDelayedAppleScript(const QString& source)
{
    const QString runner = platform::ScriptEngine::current().runnerPath();
    if (!QFileInfo::exists(runner)) {
        displayError(kErrorFileRunnerMissing);
        return QString();
    }
    const QString file = temporaryFile();
    if (file.isNull()) {
        displayError(kErrorNoScriptFile);
        return QString();
    }
    // The temporary file is claimed, so it exists from the start: only the write tells whether the
    // script is in it.
    if (!UText::writeFile(file, source)) {
        displayError(kErrorScriptFileNotWritten);
        return QString();
    }
    if (const std::optional<pid_t> child = childProcess::start(runner, {file}))
        childProcess::collectWhenEnded(*child);
    return file;
}

void UFile::executeNonBlockingAppleScript(const QString& source)
{
    const QString runner = platform::ScriptEngine::current().runnerPath();
    if (!QFileInfo::exists(runner)) {
        displayError(kErrorRunnerMissing);
        return;
    }
    // Nobody reads what the script writes; thrown away, it can never fill a pipe and stop the script.
    const std::optional<pid_t> child = childProcess::start(runner, {QStringLiteral("-e"), source},
                                                           {childProcess::kDiscarded, childProcess::kDiscarded});
    if (child)
        childProcess::collectWhenEnded(*child);
}

void UFile::openFolderInFinder(const QString& folder, const QString& select)
{
    if (!QFileInfo::exists(folder))
        return;
    const bool selecting = !select.isEmpty() && QFileInfo::exists(select);
    QString script = QStringLiteral("tell application \"Finder\"\n"
                                    "activate\n"
                                    "if (exists of the front Finder window) is false then\n"
                                    "make new Finder window\n"
                                    "end if\n");
    script +=
        text::formatText("set target of front Finder window to (\"%@\" as POSIX file)\n", appleScriptString(folder, 0));
    if (selecting)
        script += text::formatText("reveal (\"%@\" as POSIX file)\n", appleScriptString(select, 0));
    script += QStringLiteral("end tell\n");

    // Errors of the script are ignored; only a system without scripts hands the folder to its own
    // file manager.
    if (platform::ScriptEngine::current().run(script).status == platform::ScriptOutcome::Status::NoEngine)
        platform::Workspace::current().showInFileManager(folder, selecting ? select : QString());
}
