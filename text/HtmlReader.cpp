#include "text/HtmlReader.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>

namespace htmlReader {

namespace {

// Qt's marks for the start and the end of a frame, such as a table's, in a document's raw text.
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

QString decoded(const QByteArray& data)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(data);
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
    document.setHtml(decoded(data));
    QString text = document.toRawText();
    for (QChar& character : text) {
        switch (character.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case kBeginningOfFrame:
        case kEndOfFrame:
            character = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace htmlReader
