#pragma once

#include "ProcessTest.h"
#include "support/TestBundles.h"
#include "system/UFile.h"

#include <QDir>
#include <QRandomGenerator>

#include <csignal>

// Real processes this test starts and alone may signal: copies of the system's sleep under names of
// their own, so that no other process of the machine answers to them. Every one still running at the
// end is killed.
class RunningProcessesTest : public ProcessTest
{
protected:
    void TearDown() override
    {
        for (const pid_t process : _started) {
            if (processState(process) != 0)
                ::kill(process, SIGKILL);
        }
        ProcessTest::TearDown();
    }

    // A name no other process has: "odv" and six random letters (short enough for the kernel to keep).
    static QString uniqueName()
    {
        QString name = QStringLiteral("odv");
        for (int i = 0; i < 6; ++i)
            name += QChar(u'a' + QRandomGenerator::global()->bounded(26));
        return name;
    }

    // The system's sleep copied to the path under the home.
    QString copySleep(const QString& relativePath)
    {
        const QString path = copyProgram(home() + '/' + relativePath);
        EXPECT_FALSE(path.isEmpty()) << relativePath.toStdString();
        return path;
    }

    // Starts the program, which sleeps for a long while; answers its identifier. The program runs
    // before this returns, under its own name.
    pid_t start(const QString& program, const QStringList& arguments = {QStringLiteral("600")})
    {
        const pid_t process = UFile::executeAndGetUnixApp(program, arguments);
        EXPECT_GT(process, 0) << program.toStdString();
        if (process > 0)
            _started.append(process);
        return process;
    }

    // Waits, at most a long while, until the process has ended and been collected.
    static bool ends(pid_t process)
    {
        return eventually([process] { return processState(process) == 0; });
    }

private:
    QList<pid_t> _started;
};
