#include "shell/ForceQuit.h"

#include "shell/Console.h"

#include <csignal>
#include <unistd.h>

namespace {

// Composed before the signal can arrive: a handler may only call async-signal-safe functions, so it
// neither formats nor allocates nor takes the locks of the console and stdio.
console::SignalSafeLine* forceQuitLine = nullptr;

extern "C" void onTerminationSignal(int)
{
    if (forceQuitLine)
        forceQuitLine->write();
    _exit(1);
}

} // namespace

void installForceQuitHandler()
{
    if (!forceQuitLine)
        forceQuitLine = new console::SignalSafeLine(QStringLiteral("force quit"));
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}
