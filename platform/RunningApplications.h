#pragma once

#include "platform/Replaceable.h"

#include <QList>
#include <QString>

namespace platform {

// One process of the machine, with the application bundle its executable lies in.
struct RunningApplication
{
    qint64 pid = 0;
    // Empty when the process's executable cannot be read (another user's process, a kernel thread).
    QString executablePath;
    // The innermost ".app" folder above the executable; empty when the executable lies in none.
    QString bundlePath;
    // Null when the process has no bundle or its bundle names none.
    QString bundleIdentifier;
    // The bundle's "CFBundleName", else its folder name without ".app"; the executable's or the
    // process's own name outside a bundle.
    QString name;
};

// The machine's running processes, and the signals that end them.
class RunningApplications : public Replaceable<RunningApplications>
{
public:
    virtual ~RunningApplications() = default;
    // Every process the system lists, by increasing process id.
    virtual QList<RunningApplication> processes() const;
    // Asks the process to end (SIGTERM); answers whether the signal was delivered.
    virtual bool terminate(qint64 pid);
    // Ends the process at once (SIGKILL); answers whether the signal was delivered.
    virtual bool forceTerminate(qint64 pid);
    // Whether a process with that id exists (an ended child not yet waited for still does).
    virtual bool isAlive(qint64 pid) const;
};

template <> std::unique_ptr<RunningApplications> Replaceable<RunningApplications>::makeDefault();

// The innermost folder whose name ends with ".app" among the folders that hold the file; empty when
// none does.
QString bundleHoldingFile(const QString& filePath);

} // namespace platform
