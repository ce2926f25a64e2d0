#include "platform/ScriptEngine.h"

#ifdef Q_OS_MACOS
#include <QProcess>
#endif

namespace platform {

template <> std::unique_ptr<ScriptEngine> Replaceable<ScriptEngine>::makeDefault()
{
    return std::make_unique<SystemScriptEngine>();
}

QString SystemScriptEngine::runnerPath() const
{
    return QStringLiteral("/usr/bin/osascript");
}

ScriptOutcome SystemScriptEngine::run(const QString& source)
{
#ifdef Q_OS_MACOS
    // The script runner compiles and runs exactly as the scripting framework would, and keeps this
    // library free of Objective-C; the application waits for it all the same.
    QProcess runner;
    runner.start(runnerPath(), {QStringLiteral("-e"), source});
    if (!runner.waitForStarted(-1))
        return {ScriptOutcome::Status::NoEngine, runner.errorString()};
    runner.closeWriteChannel();
    runner.waitForFinished(-1);
    if (runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0)
        return {ScriptOutcome::Status::Succeeded, {}};
    return {ScriptOutcome::Status::Failed, QString::fromUtf8(runner.readAllStandardError()).trimmed()};
#else
    Q_UNUSED(source);
    return {ScriptOutcome::Status::NoEngine, QStringLiteral("no AppleScript engine on this system")};
#endif
}

} // namespace platform
