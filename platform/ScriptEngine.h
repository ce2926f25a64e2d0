#pragma once

#include "platform/Replaceable.h"

#include <QString>

namespace platform {

struct ScriptOutcome
{
    enum class Status
    {
        Succeeded,
        Failed,  // the script did not compile, or stopped on an error
        NoEngine // this system cannot run scripts at all
    };
    Status status = Status::NoEngine;
    // The error's description when the script failed, one line or more.
    QString error;
};

// Runs AppleScript source, in this process or through the system's script runner.
class ScriptEngine : public Replaceable<ScriptEngine>
{
public:
    virtual ~ScriptEngine() = default;
    // Compiles and runs the source, waiting until it has run.
    virtual ScriptOutcome run(const QString& source) = 0;
    // The command-line tool that runs a script file given as its argument, or the source following "-e".
    virtual QString runnerPath() const = 0;
};

// macOS: the system's scripting. Elsewhere there is none: every script fails and the runner is looked up
// like any tool, at the path it has on macOS.
class SystemScriptEngine final : public ScriptEngine
{
public:
    ScriptOutcome run(const QString& source) override;
    QString runnerPath() const override;
};

template <> std::unique_ptr<ScriptEngine> Replaceable<ScriptEngine>::makeDefault();

} // namespace platform
