/*
 * Parses dates from text by a strftime-like format. dateWithCalendarFormat walks the format,
 * matching each ordinary character with FormatReader::literal and each %-directive with
 * readDirective, which reads digits into ReadFields. The whole text must be used, and the fields
 * then go to calendarDate. The BVConvDay wrappers only choose the format.
 */
#include "dates/DateParsers.h"

#include "dates/CalendarContext.h"

#include <optional>

namespace dates {

namespace {

// Years of two digits from this one on belong to the 1900s, the others to the 2000s.
constexpr int kFirstTwoDigitYearOf1900s = 69;

class FormatReader
{
public:
    // Keeps a reference to the text, which must outlive the reader.
    explicit FormatReader(const QString& text) : _text(text) {}

    bool atEnd() const { return _position == _text.size(); }

    bool literal(QChar character)
    {
        if (atEnd() || _text.at(_position) != character)
            return false;
        ++_position;
        return true;
    }

    // At least fewest digits, as many as there are up to most.
    std::optional<int> number(int fewest, int most)
    {
        int value = 0;
        int count = 0;
        // Greedy: it takes up to most digits, so "%d%m%Y" reads 532024 as day 53 and month 20,
        // then finds only 2 digits for the year and fails.
        while (count < most && !atEnd() && _text.at(_position) >= u'0' && _text.at(_position) <= u'9') {
            value = value * 10 + (_text.at(_position).unicode() - u'0');
            ++_position;
            ++count;
        }
        // Digits read before a failure stay consumed; this does not matter, since any failure ends
        // the parse.
        if (count < fewest)
            return std::nullopt;
        return value;
    }

private:
    const QString& _text;
    qsizetype _position = 0;
};

// Defaults for the directives a format lacks: 1 January of year 0 at midnight.
struct ReadFields
{
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool readDirective(FormatReader& reader, QChar directive, ReadFields& fields)
{
    std::optional<int> value;
    switch (directive.unicode()) {
    case u'%':
        return reader.literal(u'%');
    case u'Y':
        value = reader.number(4, 4);
        // On a failed read the value_or(0) is stored, but the false return ends the parse.
        fields.year = value.value_or(0);
        break;
    case u'y':
        value = reader.number(2, 2);
        // 69 gives 1969, and 68 gives 2068.
        fields.year = value.value_or(0) + (value.value_or(0) >= kFirstTwoDigitYearOf1900s ? 1900 : 2000);
        break;
    case u'm':
        value = reader.number(1, 2);
        fields.month = value.value_or(0);
        break;
    case u'd':
        value = reader.number(1, 2);
        fields.day = value.value_or(0);
        break;
    case u'H':
        value = reader.number(1, 2);
        fields.hour = value.value_or(0);
        break;
    case u'M':
        value = reader.number(1, 2);
        fields.minute = value.value_or(0);
        break;
    case u'S':
        value = reader.number(1, 2);
        fields.second = value.value_or(0);
        break;
    default:
        return false;
    }
    return value.has_value();
}

} // namespace

QDateTime dateWithCalendarFormat(const QString& text, const QString& format)
{
    if (text.isNull())
        return {};
    FormatReader reader(text);
    ReadFields fields;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A % with a character after it is a directive; a lone % at the end of the format is
        // matched as a literal %.
        const bool matched = format.at(i) == u'%' && i + 1 < format.size()
                                 ? readDirective(reader, format.at(++i), fields)
                                 : reader.literal(format.at(i));
        if (!matched)
            return {};
    }
    // Text left over after the format, such as a time after "%Y-%m-%d", makes the parse fail.
    if (!reader.atEnd())
        return {};
    // QDate is invalid for impossible fields such as 31 February or month 13.
    return calendarDate(QDate(fields.year, fields.month, fields.day), QTime(fields.hour, fields.minute, fields.second));
}

} // namespace dates

namespace BVConvDay {

QDateTime dateWithFormatSQL(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%Y-%m-%d"));
}

QDateTime dateWithFormatFrench(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d/%m/%Y"));
}

QDateTime dateWithFormatFrenchShort(const QString& text)
{
    // Two-digit year, read by the 1969 rule of readDirective.
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d/%m/%y"));
}

QDateTime dateWithFormatFrenchTimestamp(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d/%m/%Y %H:%M:%S"));
}

QDateTime dateWithFormatTimestampSQL(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%Y-%m-%d %H:%M:%S"));
}

QDateTime dateWithFormatJJMMAAAA(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d%m%Y"));
}

QDateTime dateWithFormatJJMMAAAA2(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d %m %Y"));
}

QDateTime dateWithFormatJJMMAA(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%d%m%y"));
}

QDateTime dateWithFormatAAAAMMJJ(const QString& text)
{
    return dates::dateWithCalendarFormat(text, QStringLiteral("%Y%m%d"));
}

} // namespace BVConvDay
