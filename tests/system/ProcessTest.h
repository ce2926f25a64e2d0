#pragma once

#include "FileTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

// Sends one of this process's own standard streams to a file while it lives, so that a test sees what a
// child writes there.
class StreamCapture
{
public:
    StreamCapture(int stream, const QString& file) : _stream(stream), _file(file)
    {
        std::fflush(nullptr);
        _saved = dup(stream);
        const int target = open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(target, stream);
        close(target);
    }
    ~StreamCapture() { release(); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Gives the stream back and answers what it received.
    QByteArray release()
    {
        if (_saved >= 0) {
            std::fflush(nullptr);
            dup2(_saved, _stream);
            close(_saved);
            _saved = -1;
        }
        QFile file(_file);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    int _stream;
    QString _file;
    int _saved = -1;
};

// Real child processes: tools written as shell scripts in the temporary home, and the process table as
// /proc shows it.
class ProcessTest : public FileTest
{
protected:
    // An executable shell script running the commands; answers its path.
    QString writeTool(const QString& name, const QByteArray& commands)
    {
        const QString path = writeFile(name, "#!/bin/sh\n" + commands + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Waits, at most a long while, until the condition holds; answers whether it does.
    template <typename Condition> static bool eventually(Condition condition)
    {
        QDeadlineTimer deadline(30000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    // The file's content once a child has written it whole (its last line ended).
    QByteArray writtenByChild(const QString& path)
    {
        QByteArray content;
        eventually([&] {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return content.endsWith('\n');
        });
        return content;
    }

    // The state letter of the process in the process table ('Z' for an ended process nobody collected),
    // or 0 once it is gone.
    static char processState(pid_t process)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        return nameEnd >= 0 && nameEnd + 2 < line.size() ? line.at(nameEnd + 2) : 0;
    }
};
