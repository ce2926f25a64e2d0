#include "shell/ForceQuit.h"

#include "base/Console.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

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

// The line knows the next change of the clocks; moving it on every hour carries it past the one
// after, however long the application runs.
constexpr int kClockRefreshMilliseconds = 3600 * 1000;

} // namespace

void installForceQuitHandler()
{
    if (!forceQuitLine) {
        forceQuitLine = new console::SignalSafeLine(QStringLiteral("force quit"));
        auto* refresh = new QTimer(QCoreApplication::instance());
        refresh->setInterval(kClockRefreshMilliseconds);
        QObject::connect(refresh, &QTimer::timeout, refresh,
                         [] { forceQuitLine->refreshClock(QDateTime::currentMSecsSinceEpoch()); });
        refresh->start();
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}
