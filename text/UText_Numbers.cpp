#include "base/DisplayError.h"
#include "text/UText.h"

#include <QLocale>
#include <unicode/decimfmt.h>

namespace {

// A number was to be written in fewer characters than it has, or padded wider than any field: the
// caller's mistake.
constexpr qint64 kErrorNumberTooLong = 262;

// Zeros pad numbers into fixed-width fields; a width beyond this one is a mistake, and is never built.
constexpr quint64 kWidestPadding = 1 << 20;

// Written the way number formatters of the 10.4 behaviour read "#,##0;0;-#,##0": positive, zero and
// negative parts. ICU's patterns have no zero part, so zero gets its own pattern.
constexpr char16_t kGroupedPattern[] = u"#,##0;-#,##0";
constexpr char16_t kZeroPattern[] = u"0";

// Besides letters, digits and "-._~", which are never escaped: the characters legal in a URL, less "&"
// and "+", which a query would read as separators. "#", "[" and "]" are escaped: a "#" in a value would
// start a fragment and cut the rest off.
const QByteArray& charactersLeftAsTheyAre()
{
    static const QByteArray characters = QByteArrayLiteral(":/?@!$'()*,;=");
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(QLocale().name().toLatin1().constData());
    // The formatter adopts the symbols.
    const icu::DecimalFormat formatter(icu::UnicodeString(number == 0 ? kZeroPattern : kGroupedPattern),
                                       new icu::DecimalFormatSymbols(locale, status), status);
    if (U_FAILURE(status))
        return QStringLiteral("");
    icu::UnicodeString text;
    formatter.format(int64_t(number), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString UText::stringWithInt(qint64 number, quint64 size)
{
    const QString plain = stringWithInt(number);
    if (quint64(plain.size()) > size || size > kWidestPadding) {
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
