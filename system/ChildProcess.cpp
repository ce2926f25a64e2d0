#include "system/ChildProcess.h"

#include "base/Console.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace childProcess {

namespace {

class SpawnSettings
{
public:
    explicit SpawnSettings(Streams streams)
    {
        posix_spawn_file_actions_init(&actions);
        redirect(STDOUT_FILENO, streams.output);
        redirect(STDERR_FILENO, streams.error);

        // Handlers and blocked signals of this process (the termination handler, a thread's mask) are
        // not the tool's business.
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

private:
    void redirect(int stream, int destination)
    {
        if (destination == kDiscarded)
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
        else if (destination != kOwnStream)
            posix_spawn_file_actions_adddup2(&actions, destination, stream);
    }
};

} // namespace

std::optional<pid_t> start(const QString& path, const QStringList& arguments, Streams streams)
{
    std::vector<QByteArray> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(QFile::encodeName(path));
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const SpawnSettings settings(streams);
    pid_t child = 0;
    if (posix_spawn(&child, argv.front(), &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return std::nullopt;
    return child;
}

std::optional<int> waitForExit(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return status;
}

std::optional<int> waitForExit(pid_t child, QDeadlineTimer deadline)
{
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return status;
        if (ended < 0 && errno != EINTR)
            return std::nullopt;
        if (ended == 0) {
            if (deadline.hasExpired())
                return std::nullopt;
            QThread::msleep(10);
        }
    }
}

void collectWhenEnded(pid_t child)
{
    try {
        std::thread([child] { waitForExit(child); }).detach();
    } catch (const std::system_error& error) {
        logConsole("### process %d will stay in the process table once ended: %s", child, error.what());
    }
}

} // namespace childProcess
