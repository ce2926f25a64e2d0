#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <concepts>
#include <span>

namespace text {

// One argument of a format, kept with its type so that no directive ever reads what was not passed.
class FormatArgument
{
public:
    enum class Kind
    {
        Signed,
        Unsigned,
        Real,
        Text,
        CString,
        Value
    };

    template <std::signed_integral Integer> FormatArgument(Integer value) : _kind(Kind::Signed), _signed(value) {}
    template <std::unsigned_integral Integer>
    requires(!std::same_as<Integer, bool>) FormatArgument(Integer value) : _kind(Kind::Unsigned), _unsigned(value) {}
    FormatArgument(bool value) : _kind(Kind::Signed), _signed(value ? 1 : 0) {}
    FormatArgument(char value) : _kind(Kind::Signed), _signed(static_cast<unsigned char>(value)) {}
    FormatArgument(QChar value) : _kind(Kind::Unsigned), _unsigned(value.unicode()) {}
    template <std::floating_point Real>
    FormatArgument(Real value) : _kind(Kind::Real), _real(static_cast<double>(value))
    {
    }
    FormatArgument(const QString& value) : _kind(Kind::Text), _text(value) {}
    FormatArgument(const char* value) : _kind(Kind::CString), _cstring(value) {}
    FormatArgument(const QStringList& value);
    FormatArgument(const QVariant& value) : _kind(Kind::Value), _text(describe(value)) {}

    Kind kind() const { return _kind; }
    qint64 signedValue() const { return _signed; }
    quint64 unsignedValue() const { return _unsigned; }
    double realValue() const { return _real; }
    const char* cstringValue() const { return _cstring; }
    // The text "%@" writes: a text itself ("(null)" for a null one), a number in decimal.
    QString description() const;

private:
    static QString describe(const QVariant& value);

    Kind _kind;
    qint64 _signed = 0;
    quint64 _unsigned = 0;
    double _real = 0;
    const char* _cstring = nullptr;
    QString _text;
};

// Formats with the directives %@ %d %i %u %ld %lu %lld %llu %c %C %s %f %g %x %X %% (also %e %o,
// the flags "-+ #0", a width and a precision, "*" taking them from the arguments). Numbers are
// written without locale. A directive without a matching argument writes nothing; an unknown
// directive is written as it stands.
QString formatWithArguments(const QString& format, std::span<const FormatArgument> arguments);

template <typename... Arguments> QString formatText(const QString& format, const Arguments&... arguments)
{
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return formatWithArguments(format, list);
}

} // namespace text
