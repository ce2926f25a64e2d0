#include "base/Console.h"
#include "base/DisplayError.h"
#include "system/ChildProcess.h"
#include "system/UFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kErrorToolMissing = 16231;        // the tool to run and wait for does not exist
constexpr qint64 kErrorStartedToolMissing = 16232; // the tool to start without waiting does not exist

// Neither end may leak into a tool started meanwhile: it would hold the stream open after ours ends.
bool openPipe(int ends[2])
{
#ifdef Q_OS_LINUX
    return pipe2(ends, O_CLOEXEC) == 0;
#else
    if (pipe(ends) != 0)
        return false;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    return true;
#endif
}

QByteArray readToEnd(int descriptor)
{
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0)
            bytes.append(buffer, count);
        else if (count == 0 || errno != EINTR)
            return bytes;
    }
}

} // namespace

bool UFile::executeUnixApp(const QString& path, const QStringList& arguments, bool quiet)
{
    if (!QFileInfo::exists(path)) {
        if (!quiet)
            displayError(kErrorToolMissing);
        logConsole("%@", path);
        return false;
    }
    const std::optional<pid_t> child = childProcess::start(path, arguments);
    if (!child)
        return false;
    const std::optional<int> status = childProcess::waitForExit(*child);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

qint32 UFile::executeAndGetUnixApp(const QString& path, const QStringList& arguments)
{
    if (!QFileInfo::exists(path)) {
        displayError(kErrorStartedToolMissing);
        logConsole("%@", path);
        return 0;
    }
    const std::optional<pid_t> child = childProcess::start(path, arguments);
    if (!child)
        return 0;
    childProcess::collectWhenEnded(*child);
    return *child;
}

QString UFile::executeAndReadUnixApp(const QString& path, const QStringList& arguments)
{
    return executeAndReadUnixApp(path, arguments, true);
}

QString UFile::executeAndReadUnixApp(const QString& path, const QStringList& arguments, bool readOutput)
{
    if (!QFileInfo::exists(path))
        return QString();
    const QString nothing = QStringLiteral("");
    int ends[2];
    if (!openPipe(ends))
        return nothing;
    childProcess::Streams streams;
    (readOutput ? streams.output : streams.error) = ends[1];
    const std::optional<pid_t> child = childProcess::start(path, arguments, streams);
    // Only the tool may hold the writing end, or the reading below would never see the stream end.
    close(ends[1]);
    if (!child) {
        close(ends[0]);
        return nothing;
    }
    const QByteArray bytes = readToEnd(ends[0]);
    close(ends[0]);
    childProcess::waitForExit(*child);

    // Stateless, so that a sequence cut at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() || text.isEmpty() ? nothing : text;
}
