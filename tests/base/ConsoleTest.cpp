/*
 * Tests the console's signal-safe line, which stamps a message with the local time of the moment
 * it is written even after clock changes, and the numbered-error path, which logs the number and
 * then calls any installed report. The line is written into a pipe and read back, and the
 * fixture's console list and dialog record show what each call produced.
 */
#include "base/Console.h"
#include "base/DisplayError.h"
#include "support/Isolation.h"

#include <QDateTime>

#include <unistd.h>

namespace {

// The texts end in Z, so the milliseconds count from the epoch in UTC whatever the machine's own
// zone.
qint64 utcMilliseconds(const char* isoText)
{
    return QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// What the line writes at that instant, read back through a pipe.
QString writtenAt(console::SignalSafeLine& line, qint64 epochMilliseconds)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    line.writeAt(epochMilliseconds, ends[1]);
    // The write end is closed before reading, so read returns what was written instead of waiting;
    // only one read is made, so the line must fit the 512-byte buffer.
    close(ends[1]);
    char buffer[512];
    const ssize_t size = read(ends[0], buffer, sizeof buffer);
    close(ends[0]);
    // A failed read gives an empty string, which fails both expectations below.
    return QString::fromUtf8(buffer, size > 0 ? size : 0);
}

struct ClockCase
{
    const char* name;
    const char* zone;
    const char* preparedAt;  // UTC
    // When null, the line keeps only the clock taken at preparation.
    const char* refreshedAt; // UTC, or null
    const char* writtenAt;   // UTC
    const char* stamp;       // the local time the line must show
};

// Paris after its spring change writes 02:00 UTC as 04:00 at +2; Auckland after its autumn change
// writes 15:00 UTC as 03:00 of the next day at +12, though both lines were prepared under the
// older offset.
const ClockCase kClocks[] = {
    {"SameOffset", "Europe/Paris", "2026-01-15T12:00:00Z", nullptr, "2026-02-01T08:30:00.125Z",
     "2026-02-01 09:30:00.125"},
    {"ParisAfterSpringForward", "Europe/Paris", "2026-03-29T00:30:00Z", nullptr, "2026-03-29T02:00:00Z",
     "2026-03-29 04:00:00.000"},
    {"AucklandAfterFallBack", "Pacific/Auckland", "2026-04-04T13:00:00Z", nullptr, "2026-04-04T15:00:00Z",
     "2026-04-05 03:00:00.000"},
    {"ParisTwoChangesLaterOnceRefreshed", "Europe/Paris", "2026-01-15T12:00:00Z", "2026-05-01T00:00:00Z",
     "2026-11-02T09:15:30.250Z", "2026-11-02 10:15:30.250"},
    {"UtcHasNoChange", "UTC", "2026-01-15T12:00:00Z", nullptr, "2026-07-01T00:00:00Z", "2026-07-01 00:00:00.000"},
};

class SignalSafeClock : public IsolatedTest, public ::testing::WithParamInterface<ClockCase>
{
};

// The line is prepared once, when the termination handler is installed; the clocks may change
// many times before the signal comes.
TEST_P(SignalSafeClock, StampsTheLocalTimeOfTheMomentWritten)
{
    const ClockCase& clock = GetParam();
    console::SignalSafeLine line("force quit", QTimeZone(clock.zone));
    // Preparation happens at preparedAt; the write may come much later, under another offset.
    line.refreshClock(utcMilliseconds(clock.preparedAt));
    if (clock.refreshedAt)
        line.refreshClock(utcMilliseconds(clock.refreshedAt));

    const QString written = writtenAt(line, utcMilliseconds(clock.writtenAt));

    EXPECT_TRUE(written.startsWith(QString::fromLatin1(clock.stamp) + " ")) << written.toStdString();
    EXPECT_TRUE(written.endsWith("] force quit\n")) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Zones, SignalSafeClock, ::testing::ValuesIn(kClocks),
                         [](const auto& info) { return std::string(info.param.name); });

class NumberedErrors : public IsolatedTest
{
};

TEST_F(NumberedErrors, TheGroundFloorLogsTheNumberThenHandsItToTheInstalledReport)
{
    // With no report installed, displayError only logs "Error" and the number, and asks for no
    // dialog.
    errorDisplay::install(nullptr);
    displayError(16436);
    EXPECT_EQ(console, QStringList{"Error 16436"});
    EXPECT_TRUE(dialogs->requests.isEmpty());

    QList<qint64> reported;
    // The report runs after the number is logged, as the order of the three console lines shows.
    errorDisplay::install([&](qint64 number) {
        reported.append(number);
        logConsole("after %ld", number);
    });
    displayError(15047);
    EXPECT_EQ(reported, QList<qint64>{15047});
    EXPECT_EQ(console, (QStringList{"Error 16436", "Error 15047", "after 15047"}));
}

} // namespace
