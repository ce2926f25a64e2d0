#include "platform/RunningApplications.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

#ifdef Q_OS_MACOS
#include <libproc.h>
#include <sys/param.h>
#include <vector>
#endif

namespace platform {
namespace {

// Process id 0 and negative ids address whole process groups, or every process the user may signal:
// never what a caller naming one process means.
bool namesOneProcess(qint64 pid)
{
    return pid > 0 && pid == qint64(pid_t(pid));
}

bool sendSignal(qint64 pid, int signalNumber)
{
    return namesOneProcess(pid) && ::kill(pid_t(pid), signalNumber) == 0;
}

#ifdef Q_OS_MACOS
QList<qint64> processIds()
{
    std::vector<pid_t> pids(std::max(proc_listallpids(nullptr, 0), 0) + 64);
    const int count = proc_listallpids(pids.data(), int(pids.size() * sizeof(pid_t)));
    QList<qint64> ids;
    for (int i = 0; i < count && i < int(pids.size()); ++i)
        ids.append(pids[i]);
    return ids;
}

QString executableOf(qint64 pid)
{
    char path[PROC_PIDPATHINFO_MAXSIZE] = {};
    if (proc_pidpath(pid_t(pid), path, sizeof path) <= 0)
        return {};
    return QString::fromUtf8(path);
}

QString processName(qint64 pid)
{
    char name[2 * MAXCOMLEN + 1] = {};
    proc_name(pid_t(pid), name, sizeof name);
    return QString::fromUtf8(name);
}
#else
QList<qint64> processIds()
{
    QList<qint64> ids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && pid > 0)
            ids.append(pid);
    }
    return ids;
}

QString executableOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

QString processName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}
#endif

RunningApplication describe(qint64 pid)
{
    RunningApplication process;
    process.pid = pid;
    process.executablePath = executableOf(pid);
    process.bundlePath = bundleHoldingFile(process.executablePath);
    if (const auto bundle = Bundle::at(process.bundlePath)) {
        process.bundleIdentifier = bundle->bundleIdentifier();
        process.name = bundle->infoText(QStringLiteral("CFBundleName"));
        if (process.name.isEmpty())
            process.name = QFileInfo(process.bundlePath).completeBaseName();
    } else {
        process.bundlePath.clear();
        process.name =
            process.executablePath.isEmpty() ? processName(pid) : QFileInfo(process.executablePath).fileName();
    }
    return process;
}

} // namespace

template <> std::unique_ptr<RunningApplications> Replaceable<RunningApplications>::makeDefault()
{
    return std::make_unique<RunningApplications>();
}

QList<RunningApplication> RunningApplications::processes() const
{
    QList<qint64> ids = processIds();
    std::sort(ids.begin(), ids.end());
    QList<RunningApplication> found;
    for (qint64 pid : ids) {
        // A process that ended while the list was read is left out rather than described empty.
        if (isAlive(pid))
            found.append(describe(pid));
    }
    return found;
}

bool RunningApplications::terminate(qint64 pid)
{
    return sendSignal(pid, SIGTERM);
}

bool RunningApplications::forceTerminate(qint64 pid)
{
    return sendSignal(pid, SIGKILL);
}

bool RunningApplications::isAlive(qint64 pid) const
{
    // Another user's process refuses the signal, yet exists.
    return namesOneProcess(pid) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString bundleHoldingFile(const QString& filePath)
{
    if (filePath.isEmpty())
        return {};
    QString folder = QFileInfo(filePath).path();
    while (!folder.isEmpty() && folder != QLatin1String("/")) {
        if (folder.endsWith(QLatin1String(".app")))
            return folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return {};
}

} // namespace platform
