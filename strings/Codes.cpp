#include "strings/Codes.h"

namespace StringUtil {

namespace {

QString codesOf(const QString& text, int base, int minimumWidth)
{
    QString codes(QLatin1String(""));
    codes.reserve(text.size() * minimumWidth);
    for (const QChar unit : text)
        codes.append(QString::number(unit.unicode(), base).toUpper().rightJustified(minimumWidth, u'0'));
    return codes;
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The character a group of digits writes; U+FFFD when the group holds anything else.
QChar characterOf(QStringView digits, int base)
{
    char16_t code = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return QChar::ReplacementCharacter;
        code = char16_t(code * base + digit);
    }
    return QChar(code);
}

QString fromCodes(const QString& text, qsizetype groupSize, int base)
{
    QString decoded(QLatin1String(""));
    decoded.reserve(text.size() / groupSize);
    for (qsizetype i = 0; i + groupSize <= text.size(); i += groupSize)
        decoded.append(characterOf(QStringView(text).sliced(i, groupSize), base));
    return decoded;
}

} // namespace

QString toHexString(const QString& text)
{
    return codesOf(text, 16, 2);
}

QString toDecString(const QString& text)
{
    return codesOf(text, 10, 3);
}

QString fromHexString(const QString& text)
{
    return fromCodes(text, 2, 16);
}

QString fromDecString(const QString& text)
{
    return fromCodes(text, 3, 10);
}

} // namespace StringUtil
