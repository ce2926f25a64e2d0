#include "text/HtmlReader.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>

namespace htmlReader {

namespace {

QString decoded(const QByteArray& data)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(data);
}

// Qt lays a table out as a full grid, as many cells in every row as in its widest one, so a few tags of a
// hostile document would make millions of empty cells. Read as plain blocks, cells keep their text, each
// on a line of its own.
QString withTablesAsBlocks(const QString& html)
{
    static const QRegularExpression tableTag(
        QStringLiteral("<(/?)(?:table|caption|colgroup|col|thead|tbody|tfoot|tr|td|th)(?=[\\s/>])"),
        QRegularExpression::CaseInsensitiveOption);
    QString blocks = html;
    blocks.replace(tableTag, QStringLiteral("<\\1div"));
    return blocks;
}

} // namespace

bool isHtml(const QByteArray& data)
{
    QByteArrayView start(data);
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    start = start.trimmed();
    const QByteArray opening = start.first(std::min<qsizetype>(start.size(), 14)).toByteArray().toLower();
    for (const char* tag : {"<!doctype html", "<html", "<head", "<body"}) {
        if (opening.startsWith(tag))
            return true;
    }
    return false;
}

QString plainText(const QByteArray& data)
{
    QTextDocument document;
    document.setHtml(withTablesAsBlocks(decoded(data)));
    QString text = document.toRawText();
    for (QChar& character : text) {
        switch (character.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            character = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace htmlReader
