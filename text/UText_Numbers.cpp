#include "base/DisplayError.h"
#include "text/UText.h"

#include <QLocale>

namespace {

// A number was to be written in fewer characters than it has: the caller's mistake.
constexpr qint64 kErrorNumberTooLong = 262;

// Besides letters, digits and "-._~", which are never escaped: the characters that have a place in a
// URL, less "&" and "+", which a query would read as separators.
const QByteArray& charactersLeftAsTheyAre()
{
    static const QByteArray characters = QByteArrayLiteral(":/?#[]@!$'()*,;=");
    return characters;
}

QString magnitudeOf(qint64 number)
{
    // Unsigned, so that the smallest number has a magnitude too.
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    return QString::number(magnitude);
}

} // namespace

QString UText::stringWithInt(qint64 number)
{
    return text::formatText("%ld", number);
}

QString UText::stringWithIntWithThousandSeparator(qint64 number)
{
    const QLocale locale;
    QString digits = magnitudeOf(number);
    for (qsizetype position = digits.size() - 3; position > 0; position -= 3)
        digits.insert(position, locale.groupSeparator());
    return number < 0 ? locale.negativeSign() + digits : digits;
}

QString UText::stringWithInt(qint64 number, quint64 size)
{
    const QString plain = stringWithInt(number);
    if (quint64(plain.size()) > size) {
        displayError(kErrorNumberTooLong);
        return plain;
    }
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    return sign + magnitudeOf(number).rightJustified(qsizetype(size) - sign.size(), QLatin1Char('0'));
}

QString UText::stringWithArray(const QStringList& texts)
{
    if (texts.size() < 2)
        return texts.isEmpty() ? QStringLiteral("") : texts.first();
    return texts.first(texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + texts.last();
}

QString UText::urlStringWithPercent(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(charactersLeftAsTheyAre()));
}

bool UText::isNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}
