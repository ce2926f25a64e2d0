#include "base/Console.h"
#include "base/DisplayError.h"
#include "system/ProcessListing.h"
#include "system/UFile.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <optional>
#include <sys/types.h>

namespace {

constexpr qint64 kErrorSignalNotSent = 15939; // the process to quit could not be sent the termination signal

// A process that ignores the termination signal must not hold its caller for ever.
constexpr int kQuitWaitMilliseconds = 5000;
constexpr unsigned long kLookAgainMilliseconds = 50;

QString listing(bool fullPath)
{
    return UFile::executeAndReadUnixApp(processListing::listerPath(), processListing::arguments(fullPath));
}

// The identifier the short form answers for the name, when it names a process. Identifier 0 is the
// header's: signalled, it would reach this very process's whole group.
std::optional<pid_t> runningProcess(const QString& name)
{
    const qint64 identifier = UFile::getProcessPID(name, false);
    return identifier > 0 ? std::optional<pid_t>(pid_t(identifier)) : std::nullopt;
}

} // namespace

qint64 UFile::getProcessPID(const QString& name, bool fullPath)
{
    return processListing::firstProcessId(listing(fullPath), fullPath ? name : processListing::shortFormName(name));
}

QStringList UFile::getPIDsForProcessName(const QString& name)
{
    return processListing::processIds(listing(false), processListing::shortFormName(name));
}

void UFile::quitApplication(const QString& name)
{
    const std::optional<pid_t> process = runningProcess(name);
    if (!process)
        return;
    if (kill(*process, SIGTERM) != 0) {
        displayError(kErrorSignalNotSent);
        logConsole("%@", name);
        return;
    }
    // Waits for the process signalled: another one of the same name, never signalled, would keep the
    // name listed for ever.
    const QString signalled = QString::number(*process);
    QDeadlineTimer deadline(kQuitWaitMilliseconds);
    while (getPIDsForProcessName(name).contains(signalled)) {
        if (deadline.hasExpired()) {
            logConsole("### quitApplication: “%@” still runs %d seconds after being asked to quit", name,
                       kQuitWaitMilliseconds / 1000);
            return;
        }
        QThread::msleep(kLookAgainMilliseconds);
    }
}

void UFile::killProcessWithName(const QString& name)
{
    const std::optional<pid_t> process = runningProcess(name);
    if (!process)
        logConsole("### killProcessWithName: No processed named “%@”. Nothing done.", name);
    else if (kill(*process, SIGTERM) == 0)
        logConsole("### killProcessWithName: Killed “%@” with success", name);
    else
        logConsole("### killProcessWithName: Failed to kill “%@”", name);
}
