#include "support/Isolation.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

// Whether the process has a handler of its own for the signal (Linux reports it in /proc).
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

class ForceQuitTest : public IsolatedTest
{
protected:
    void startApplication()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home());
        _process.setProcessEnvironment(environment);
        _process.start(ODOVIA_EXECUTABLE, {});
        ASSERT_TRUE(_process.waitForStarted(10000)) << _process.errorString().toStdString();
    }

    QProcess _process;
};

TEST_F(ForceQuitTest, TerminationSignalWritesOneLineAndEndsWithStatusOne)
{
    startApplication();
    ASSERT_TRUE(QTest::qWaitFor([&] { return catchesSignal(_process.processId(), SIGTERM); }, 20000));

    ::kill(static_cast<pid_t>(_process.processId()), SIGTERM);
    ASSERT_TRUE(_process.waitForFinished(10000));
    EXPECT_EQ(_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(_process.exitCode(), 1);

    const QString output = QString::fromUtf8(_process.readAllStandardError());
    const QRegularExpression line(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} Odovia\[\d+\] (.*)$)",
                                  QRegularExpression::MultilineOption);
    QStringList texts;
    for (auto match = line.globalMatch(output); match.hasNext();)
        texts.append(match.next().captured(1));
    ASSERT_EQ(texts.size(), 3) << output.toStdString();
    EXPECT_EQ(texts.at(0), QString(79, '-'));
    EXPECT_TRUE(texts.at(1).startsWith("Starting Odovia (")) << texts.at(1).toStdString();
    EXPECT_EQ(texts.at(2), "force quit");
}

} // namespace
