#pragma once

#include "base/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>

#include <atomic>
#include <functional>
#include <memory>

namespace console {

// Where console lines go: by default standard error, as "2026-12-12 17:45:01.123 Odovia[1234] text".
// Tests install a sink that keeps the texts.
using Sink = std::function<void(const QString& text)>;
Sink setSink(Sink sink);

void write(const QString& text);

// A console line composed in advance, so that a signal handler can write it with write(2) alone:
// only its time stamp is filled in when it is written, without locks or allocation. The local time
// comes from offsets prepared on the main thread: the offset now and, from the next change of the
// zone's offset (daylight saving), the offset after it; refreshClock() moves them on.
class SignalSafeLine
{
public:
    explicit SignalSafeLine(const QString& text, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // Not async-signal-safe: call from the main thread.
    void refreshClock(qint64 nowMilliseconds);

    void write() noexcept;
    void writeAt(qint64 epochMilliseconds, int fileDescriptor) noexcept;

private:
    struct Offsets
    {
        qint64 changeMilliseconds; // when the offset changes next; none: the largest value
        int secondsBefore;
        int secondsAfter;
    };

    QTimeZone _zone;
    std::unique_ptr<char[]> _line;
    size_t _size = 0;
    // The handler reads the slot the index names; refreshClock() writes the other one, then flips it.
    Offsets _offsets[2];
    std::atomic<int> _current{0};
};

} // namespace console

// Formats the text (no locale) and writes it as one console line.
template <typename... Arguments> void logConsole(const QString& format, const Arguments&... arguments)
{
    console::write(text::formatText(format, arguments...));
}
