#include "base/Console.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <unistd.h>

namespace console {
namespace {

Sink& installedSink()
{
    static Sink sink;
    return sink;
}

QString processName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationName();
#ifdef Q_OS_MACOS
    return QString::fromLocal8Bit(getprogname());
#else
    return QString::fromLocal8Bit(program_invocation_short_name);
#endif
}

// "<process>[<pid>] <text>\n": the part of a line that does not change with time.
QByteArray lineAfterTimestamp(const QString& text)
{
    return ' ' + processName().toUtf8() + '[' + QByteArray::number(qint64(getpid())) + "] " + text.toUtf8() + '\n';
}

void writeDigits(char* out, long long value, int count) noexcept
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Writes "YYYY-MM-DD hh:mm:ss.mmm" (23 characters) by arithmetic alone, so that a signal handler can
// use it; the civil date comes from the day count (Howard Hinnant's days-to-civil algorithm).
void writeTimestamp(char* out, long long localMilliseconds) noexcept
{
    long long days = localMilliseconds / 86400000;
    long long millisecondOfDay = localMilliseconds % 86400000;
    if (millisecondOfDay < 0) {
        millisecondOfDay += 86400000;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    writeDigits(out, year, 4);
    out[4] = '-';
    writeDigits(out + 5, month, 2);
    out[7] = '-';
    writeDigits(out + 8, day, 2);
    out[10] = ' ';
    writeDigits(out + 11, millisecondOfDay / 3600000, 2);
    out[13] = ':';
    writeDigits(out + 14, millisecondOfDay / 60000 % 60, 2);
    out[16] = ':';
    writeDigits(out + 17, millisecondOfDay / 1000 % 60, 2);
    out[19] = '.';
    writeDigits(out + 20, millisecondOfDay % 1000, 3);
}
constexpr int kTimestampLength = 23;

void writeAll(int fileDescriptor, const char* data, size_t size) noexcept
{
    while (size > 0) {
        const ssize_t written = ::write(fileDescriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

long long nowInMilliseconds() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void writeToStandardError(const QString& text)
{
    const QByteArray rest = lineAfterTimestamp(text);
    const long long now = nowInMilliseconds();
    const int offset = QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc();
    QByteArray line(kTimestampLength, '\0');
    writeTimestamp(line.data(), now + offset * 1000LL);
    line += rest;
    writeAll(STDERR_FILENO, line.constData(), size_t(line.size()));
}

} // namespace

Sink setSink(Sink sink)
{
    std::swap(installedSink(), sink);
    return sink;
}

void write(const QString& text)
{
    if (const Sink& sink = installedSink())
        sink(text);
    else
        writeToStandardError(text);
}

SignalSafeLine::SignalSafeLine(const QString& text, const QTimeZone& zone) : _zone(zone)
{
    const QByteArray rest = lineAfterTimestamp(text);
    _size = kTimestampLength + size_t(rest.size());
    _line = std::make_unique<char[]>(_size);
    std::memcpy(_line.get() + kTimestampLength, rest.constData(), size_t(rest.size()));
    refreshClock(nowInMilliseconds());
}

void SignalSafeLine::refreshClock(qint64 nowMilliseconds)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMilliseconds, _zone);
    Offsets offsets{std::numeric_limits<qint64>::max(), now.offsetFromUtc(), now.offsetFromUtc()};
    const QTimeZone::OffsetData change = _zone.nextTransition(now);
    if (change.atUtc.isValid()) {
        offsets.changeMilliseconds = change.atUtc.toMSecsSinceEpoch();
        offsets.secondsAfter = change.offsetFromUtc;
    }
    const int next = 1 - _current.load();
    _offsets[next] = offsets;
    _current.store(next);
}

void SignalSafeLine::write() noexcept
{
    writeAt(nowInMilliseconds(), STDERR_FILENO);
}

void SignalSafeLine::writeAt(qint64 epochMilliseconds, int fileDescriptor) noexcept
{
    const Offsets& offsets = _offsets[_current.load()];
    const int offsetSeconds =
        epochMilliseconds < offsets.changeMilliseconds ? offsets.secondsBefore : offsets.secondsAfter;
    writeTimestamp(_line.get(), epochMilliseconds + offsetSeconds * 1000LL);
    writeAll(fileDescriptor, _line.get(), _size);
}

} // namespace console
