/*
 * Splits a text into fields at a separator unit, where protect characters quote separators (and,
 * when splitting into lines, line breaks), optionally grouping the fields into lines. Splitter
 * walks the units once and hands each field to a sink: OneLine collects one flat list and Lines
 * groups the fields per line. The public functions choose the sink and the protect characters. A
 * null text gives no field, while an empty one gives one empty field.
 */
#include "strings/ProtectedSplitting.h"

#include <utility>

namespace StringUtil {

namespace {

constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineSeparator = u'\u2028';

class ProtectChars
{
public:
    ProtectChars(char16_t first, char16_t second) : _first(first), _second(second) {}

    // A zero slot holds no protect character, so unit 0 can never be one.
    bool contains(char16_t unit) const { return (_first != 0 && unit == _first) || (_second != 0 && unit == _second); }

private:
    char16_t _first;
    char16_t _second;
};

// The splitting machine over the text's units. A field is the text accumulated across protect
// characters followed by the pending characters since start; most fields have nothing accumulated
// and are one slice of the text.
template <typename Fields> class Splitter
{
public:
    Splitter(QStringView text, char16_t separator, ProtectChars protect, bool linesEnd, Fields& fields)
        : _text(text), _separator(separator), _protect(protect), _linesEnd(linesEnd), _fields(fields)
    {
    }

    void run()
    {
        // A protect character at the very start reads as opening, as one after any separator does.
        char16_t previous = _separator;
        for (qsizetype index = 0; index < _text.size(); ++index) {
            const char16_t unit = _text[index].unicode();
            // Line breaks inside quotes stay in the field.
            if (_linesEnd && !_quoted && isLineBreak(unit)) {
                // A line feed right after a carriage return only restarts, so CR LF ends one line,
                // not two.
                if (!(unit == kLineFeed && previous == kCarriageReturn)) {
                    _fields.field(takeField(index));
                    _fields.endLine();
                }
                restartAfter(index);
            } else if (unit == _separator && !_quoted) {
                _fields.field(takeField(index));
                restartAfter(index);
            } else if (_protect.contains(unit)) {
                // A protect character right after an opening one closes an empty quote, so x""y
                // gives "xy".
                if (_protect.contains(previous) && _quoted) {
                    _start = index + 1;
                    _quoted = false;
                } else if (_protect.contains(previous)) {
                    // The second of a doubled pair stays, as one protect character.
                    _accumulated += pendingUpTo(index + 1);
                    _start = index + 1;
                    _quoted = true;
                } else {
                    _accumulated += pendingUpTo(index);
                    _start = index + 1;
                    _quoted = !_quoted;
                }
            }
            previous = unit;
        }
        // The last field is always emitted, so a trailing line break gives a final line of one
        // empty field.
        _fields.field(takeField(_text.size()));
        _fields.endLine();
    }

private:
    static bool isLineBreak(char16_t unit)
    {
        return unit == kLineFeed || unit == kCarriageReturn || unit == kLineSeparator;
    }

    QStringView pendingUpTo(qsizetype end) const { return _text.sliced(_start, end - _start); }

    QString takeField(qsizetype end)
    {
        // Most fields never crossed a quote and are copied straight from the text.
        if (_accumulated.isEmpty())
            return pendingUpTo(end).toString();
        _accumulated += pendingUpTo(end);
        return std::exchange(_accumulated, QString());
    }

    void restartAfter(qsizetype index)
    {
        _start = index + 1;
        _quoted = false;
    }

    QStringView _text;
    char16_t _separator;
    ProtectChars _protect;
    bool _linesEnd;
    Fields& _fields;
    qsizetype _start = 0;
    QString _accumulated;
    bool _quoted = false;
};

struct OneLine
{
    void field(QString&& text) { fields.append(std::move(text)); }
    void endLine() {}

    QStringList fields;
};

struct Lines
{
    void field(QString&& text) { current.append(std::move(text)); }
    void endLine() { lines.append(std::exchange(current, QStringList())); }

    QList<QStringList> lines;
    QStringList current;
};

QStringList splitOneLine(const QString& text, char16_t separator, ProtectChars protect)
{
    if (text.isNull())
        return {};
    OneLine line;
    Splitter(text, separator, protect, false, line).run();
    return std::move(line.fields);
}

} // namespace

QStringList componentsSeparedByChar(const QString& text, char16_t separator, char16_t protectChar)
{
    // A zero second slot means a single protect character.
    return splitOneLine(text, separator, ProtectChars(protectChar, 0));
}

QStringList componentsSeparedByChar(const QString& text, char16_t separator, char16_t protectChar1,
                                    char16_t protectChar2)
{
    return splitOneLine(text, separator, ProtectChars(protectChar1, protectChar2));
}

QList<QStringList> explodeWithSepChar(const QString& text, char16_t sepChar, char16_t protectChar)
{
    if (text.isNull())
        return {};
    Lines lines;
    Splitter(text, sepChar, ProtectChars(protectChar, 0), true, lines).run();
    return std::move(lines.lines);
}

} // namespace StringUtil
