#pragma once

#include <QByteArray>
#include <QString>

// HTML documents read for their plain text by Qt's HTML reader (QTextDocument, from QtGui: the one use
// of QtGui in text/). A QGuiApplication must exist.
namespace htmlReader {

// Whether the data opens as an HTML document in an ASCII-compatible charset: "<!DOCTYPE html", "<html",
// "<head" or "<body", in any case, after a UTF-8 byte-order mark and white space.
bool isHtml(const QByteArray& data);

// The document's characters: tags go, entities are decoded, source line ends are white space, and
// paragraph ends, line breaks and table cells give LF; no-break spaces stay. Never longer than the data. The bytes are
// decoded in the charset their byte-order mark or a "meta" element names, else in UTF-8.
QString plainText(const QByteArray& data);

} // namespace htmlReader
