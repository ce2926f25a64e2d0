#include "strings/Cleaning.h"

#include "strings/CharSet.h"
#include "strings/CharSetDeletion.h"

namespace StringUtil {

QString cleanExcelString(const QString& text)
{
    if (text.isNull())
        return QString();
    static const CharSet quote = CharSet::fromCharacters(u"\"");
    return delFirstLastCharIfInCharSet(text, quote).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString cleanStringForImport(const QString& text)
{
    if (text.isNull())
        return QString();
    const QString escapedLineEnd = QStringLiteral("\\n");
    QString cleaned = text;
    cleaned.replace(u'\t', u' ');
    for (const char16_t* lineEnd : {u"\r\n", u"\n", u"\r", u"&lt;br&gt;", u"&#xd;", u"<br>"})
        cleaned.replace(QString::fromUtf16(lineEnd), escapedLineEnd);
    return cleaned;
}

QString cleanXMLString(const QString& text)
{
    if (text.isNull())
        return QString();
    QString cleaned = text;
    cleaned.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return cleaned;
}

QString cleanFilename(const QString& text)
{
    static const CharSet unsafe = CharSet::fromCharacters(u".:/\\~");
    return deleteInCharSet(text, unsafe);
}

QString cleanAsMontant(const QString& text)
{
    QString cleaned = text;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype comma = text.indexOf(u',');
    if (point >= 0 && comma >= 0)
        cleaned.remove(point < comma ? u'.' : u',');
    return cleaned.remove(u'+');
}

QString insertBetweenEveryChar(const QString& text, const QString& separator)
{
    if (text.size() < 2)
        return text;
    QString spread;
    spread.reserve(text.size() + (text.size() - 1) * separator.size());
    spread.append(text.front());
    for (qsizetype i = 1; i < text.size(); ++i)
        spread.append(separator).append(text[i]);
    return spread;
}

QString insertSpaces(const QString& text)
{
    return insertBetweenEveryChar(text, QStringLiteral(" "));
}

} // namespace StringUtil
