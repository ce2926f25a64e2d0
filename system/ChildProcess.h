#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// Child processes started straight from a tool's path: no shell, this process's environment, the
// signal mask and handlers of a freshly started program.
namespace childProcess {

// What becomes of a child's standard output or error: this process's own stream, nothing (thrown
// away), or any open descriptor.
constexpr int kOwnStream = -1;
constexpr int kDiscarded = -2;

struct Streams
{
    int output = kOwnStream;
    int error = kOwnStream;
};

// The child's process identifier, or nothing when it could not be started.
std::optional<pid_t> start(const QString& path, const QStringList& arguments, Streams streams = {});

// Waits until the child ends: its wait status, or nothing when it cannot be waited for.
std::optional<int> waitForExit(pid_t child);
// The same, waiting at most until the deadline: nothing when the child still runs then.
std::optional<int> waitForExit(pid_t child, QDeadlineTimer deadline);

// Collects the child's exit in the background as soon as it ends, so that it never stays behind in
// the process table.
void collectWhenEnded(pid_t child);

} // namespace childProcess
