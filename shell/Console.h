#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace console {

// Where console lines go: by default standard error, as "2026-12-12 17:45:01.123 Odovia[1234] text".
// Tests install a sink that keeps the texts.
using Sink = std::function<void(const QString& text)>;
Sink setSink(Sink sink);

void write(const QString& text);

// A console line composed in advance, so that a signal handler can write it with write(2) alone:
// only its time stamp is filled in when it is written, without locks or allocation.
class SignalSafeLine
{
public:
    explicit SignalSafeLine(const QString& text);
    void write() noexcept;

private:
    std::unique_ptr<char[]> _line;
    size_t _size = 0;
    int _utcOffsetSeconds;
};

} // namespace console

// Formats the text (no locale) and writes it as one console line.
template <typename... Arguments> void logConsole(const QString& format, const Arguments&... arguments)
{
    console::write(text::formatText(format, arguments...));
}
