// The one operation of strings/ that needs QtGui: Qt's HTML reader lives in QTextDocument.
#include "strings/Cleaning.h"

#include <QTextDocument>

namespace StringUtil {

QString cleanHTMLString(const QString& text)
{
    if (text.isNull())
        return QString();
    QString html = text;
    // HTML reads a line end as a space; the text's own line ends are kept as breaks.
    html.replace(u'\n', QStringLiteral("<br/>"));
    QTextDocument document;
    document.setHtml(html);
    QString plain = document.toRawText();
    plain.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return plain;
}

} // namespace StringUtil
