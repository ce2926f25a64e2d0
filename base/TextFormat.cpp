#include "base/TextFormat.h"

#include <QByteArray>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#ifdef __APPLE__
#include <xlocale.h>
#endif

namespace text {
namespace {

// Widths and precisions beyond this are taken as this, so a damaged format cannot ask for gigabytes.
constexpr int kLargestWidth = 1 << 16;

struct Directive
{
    QByteArray flags;
    int width = -1;
    int precision = -1;
    bool leftAligned = false;
    QByteArray length;
    QChar conversion;
};

class ArgumentCursor
{
public:
    explicit ArgumentCursor(std::span<const FormatArgument> arguments) : _arguments(arguments) {}
    const FormatArgument* next() { return _position < _arguments.size() ? &_arguments[_position++] : nullptr; }

private:
    std::span<const FormatArgument> _arguments;
    std::size_t _position = 0;
};

// snprintf in the "C" locale, whatever locale the application runs in.
QByteArray printInCLocale(const QByteArray& printfFormat, auto value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const locale_t previous = uselocale(cLocale);
    const int size = std::snprintf(nullptr, 0, printfFormat.constData(), value);
    QByteArray output;
    if (size > 0) {
        output.resize(size);
        std::snprintf(output.data(), std::size_t(size) + 1, printfFormat.constData(), value);
    }
    uselocale(previous);
    return output;
}

QByteArray printfFormatOf(const Directive& directive, const char* length, char conversion)
{
    QByteArray printfFormat("%");
    printfFormat += directive.flags;
    if (directive.width >= 0)
        printfFormat += QByteArray::number(directive.width);
    if (directive.precision >= 0)
        printfFormat += '.' + QByteArray::number(directive.precision);
    printfFormat += length;
    printfFormat += conversion;
    return printfFormat;
}

QString padded(QString text, const Directive& directive)
{
    if (directive.precision >= 0 && text.size() > directive.precision)
        text.truncate(directive.precision);
    if (text.size() < directive.width) {
        const QString fill(directive.width - text.size(), QLatin1Char(' '));
        text = directive.leftAligned ? text + fill : fill + text;
    }
    return text;
}

bool isLongLength(const QByteArray& length)
{
    return length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" || length == "t";
}

qint64 signedOf(const FormatArgument& argument)
{
    switch (argument.kind()) {
    case FormatArgument::Kind::Signed:
        return argument.signedValue();
    case FormatArgument::Kind::Unsigned:
        return static_cast<qint64>(argument.unsignedValue());
    case FormatArgument::Kind::Real: {
        const double value = argument.realValue();
        if (std::isnan(value))
            return 0;
        if (value >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (value <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(value);
    }
    default:
        return 0;
    }
}

double realOf(const FormatArgument& argument)
{
    switch (argument.kind()) {
    case FormatArgument::Kind::Real:
        return argument.realValue();
    case FormatArgument::Kind::Signed:
        return static_cast<double>(argument.signedValue());
    case FormatArgument::Kind::Unsigned:
        return static_cast<double>(argument.unsignedValue());
    default:
        return 0;
    }
}

bool isNumber(const FormatArgument& argument)
{
    return argument.kind() == FormatArgument::Kind::Signed || argument.kind() == FormatArgument::Kind::Unsigned ||
           argument.kind() == FormatArgument::Kind::Real;
}

QString formatInteger(const Directive& directive, const FormatArgument& argument)
{
    const qint64 value = signedOf(argument);
    const bool wide = isLongLength(directive.length);
    const char conversion = directive.conversion.toLatin1();
    // As the C directives do, a conversion without "l" takes the value as a 32-bit int.
    if (conversion == 'd' || conversion == 'i') {
        const long long narrowed = wide ? value : static_cast<qint32>(value);
        return QString::fromLatin1(printInCLocale(printfFormatOf(directive, "ll", conversion), narrowed));
    }
    const unsigned long long bits = wide ? static_cast<quint64>(value) : static_cast<quint32>(value);
    return QString::fromLatin1(printInCLocale(printfFormatOf(directive, "ll", conversion), bits));
}

QString formatReal(const Directive& directive, const FormatArgument& argument)
{
    const char conversion = directive.conversion.toLatin1();
    return QString::fromLatin1(printInCLocale(printfFormatOf(directive, "", conversion), realOf(argument)));
}

QString formatCharacter(const Directive& directive, const FormatArgument& argument)
{
    const qint64 value = signedOf(argument);
    const char16_t unit = directive.conversion == QLatin1Char('c') ? char16_t(static_cast<quint8>(value))
                                                                   : char16_t(static_cast<quint16>(value));
    return padded(QString(QChar(unit)), Directive{{}, directive.width, -1, directive.leftAligned, {}, {}});
}

QString formatCString(const Directive& directive, const FormatArgument& argument)
{
    if (argument.kind() != FormatArgument::Kind::CString)
        return padded(argument.description(), directive);
    const char* text = argument.cstringValue();
    return padded(text ? QString::fromUtf8(text) : QStringLiteral("(null)"), directive);
}

QString formatDirective(const Directive& directive, const FormatArgument& argument)
{
    switch (directive.conversion.toLatin1()) {
    case '@':
        return padded(argument.description(), directive);
    case 's':
        return formatCString(directive, argument);
    case 'c':
    case 'C':
        return isNumber(argument) ? formatCharacter(directive, argument) : padded(argument.description(), directive);
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        return isNumber(argument) ? formatInteger(directive, argument) : padded(argument.description(), directive);
    default: // f F e E g G a A
        return isNumber(argument) ? formatReal(directive, argument) : padded(argument.description(), directive);
    }
}

int readNumber(const QString& format, qsizetype& position)
{
    qint64 number = 0;
    while (position < format.size() && format.at(position).isDigit() && format.at(position).unicode() < 128) {
        number = qMin<qint64>(number * 10 + format.at(position).digitValue(), kLargestWidth);
        ++position;
    }
    return static_cast<int>(number);
}

int readStarValue(ArgumentCursor& cursor)
{
    const FormatArgument* argument = cursor.next();
    if (!argument)
        return -1;
    return static_cast<int>(std::clamp<qint64>(signedOf(*argument), -kLargestWidth, kLargestWidth));
}

} // namespace

FormatArgument::FormatArgument(const QStringList& value) : _kind(Kind::Value)
{
    QString description = QStringLiteral("(");
    for (qsizetype i = 0; i < value.size(); ++i)
        description +=
            QStringLiteral("\n    ") + value.at(i) + (i + 1 < value.size() ? QStringLiteral(",") : QString());
    _text = description + QStringLiteral("\n)");
}

QString FormatArgument::description() const
{
    switch (_kind) {
    case Kind::Signed:
        return QString::number(_signed);
    case Kind::Unsigned:
        return QString::number(_unsigned);
    case Kind::Real:
        return QString::number(_real, 'g', QLocale::FloatingPointShortest);
    case Kind::CString:
        return _cstring ? QString::fromUtf8(_cstring) : QStringLiteral("(null)");
    case Kind::Text:
        return _text.isNull() ? QStringLiteral("(null)") : _text;
    case Kind::Value:
        return _text;
    }
    return {};
}

QString FormatArgument::describe(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

QString formatWithArguments(const QString& format, std::span<const FormatArgument> arguments)
{
    static const QString kConversions = QStringLiteral("@diuxXocCsfFeEgGaA");
    ArgumentCursor cursor(arguments);
    QString output;
    output.reserve(format.size());
    qsizetype position = 0;
    while (position < format.size()) {
        const QChar character = format.at(position);
        if (character != QLatin1Char('%')) {
            output += character;
            ++position;
            continue;
        }
        const qsizetype start = position++;
        if (position < format.size() && format.at(position) == QLatin1Char('%')) {
            output += QLatin1Char('%');
            ++position;
            continue;
        }
        Directive directive;
        while (position < format.size() && QStringLiteral("-+ #0").contains(format.at(position))) {
            const char flag = format.at(position).toLatin1();
            if (!directive.flags.contains(flag))
                directive.flags += flag;
            directive.leftAligned = directive.leftAligned || flag == '-';
            ++position;
        }
        if (position < format.size() && format.at(position) == QLatin1Char('*')) {
            ++position;
            directive.width = readStarValue(cursor);
            if (directive.width < 0 && directive.width != -1) {
                directive.leftAligned = true;
                directive.flags += '-';
                directive.width = -directive.width;
            }
        } else if (position < format.size() && format.at(position).isDigit()) {
            directive.width = readNumber(format, position);
        }
        if (position < format.size() && format.at(position) == QLatin1Char('.')) {
            ++position;
            if (position < format.size() && format.at(position) == QLatin1Char('*')) {
                ++position;
                directive.precision = qMax(-1, readStarValue(cursor));
            } else {
                directive.precision = readNumber(format, position);
            }
        }
        while (position < format.size() && QStringLiteral("hlqLjzt").contains(format.at(position)))
            directive.length += format.at(position++).toLatin1();
        if (position >= format.size() || !kConversions.contains(format.at(position))) {
            output += format.mid(start, position - start + (position < format.size() ? 1 : 0));
            position += position < format.size() ? 1 : 0;
            continue;
        }
        directive.conversion = format.at(position++);
        if (const FormatArgument* argument = cursor.next())
            output += formatDirective(directive, *argument);
    }
    return output;
}

} // namespace text
