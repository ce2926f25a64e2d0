#include "text/UText.h"

#include "base/Console.h"
#include "base/DisplayError.h"
#include "platform/DialogPresenter.h"
#include "system/FileReplacement.h"
#include "system/MacRoman.h"
#include "text/HtmlReader.h"
#include "text/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

#include <optional>

namespace {

constexpr qint64 kErrorWriteMacRoman = 15309; // the file could not be written in Mac OS Roman
constexpr qint64 kErrorWriteUtf16 = 15600;    // the file could not be written in UTF-16

// Nothing when the bytes hold a sequence the decoder cannot read.
std::optional<QString> decodedStrictly(const QByteArray& data, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// UTF-16 by its byte-order mark; without one, in the network order the Unicode standard prescribes.
QStringConverter::Encoding utf16ByMark(const QByteArray& data)
{
    return data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

std::optional<QString> decodedStrictly(const QByteArray& data, UText::TextEncoding encoding)
{
    using Encoding = UText::TextEncoding;
    switch (encoding) {
    case Encoding::MacOSRoman:
        return macRoman::decode(data);
    case Encoding::ASCII:
        for (const char byte : data) {
            if (static_cast<unsigned char>(byte) >= 0x80)
                return std::nullopt;
        }
        return QString::fromLatin1(data);
    case Encoding::Latin1:
        return QString::fromLatin1(data);
    case Encoding::UTF8:
        return decodedStrictly(data, QStringConverter::Utf8);
    case Encoding::UTF16:
        return decodedStrictly(data, utf16ByMark(data));
    case Encoding::UTF16BigEndian:
        return decodedStrictly(data, QStringConverter::Utf16BE);
    case Encoding::UTF16LittleEndian:
        return decodedStrictly(data, QStringConverter::Utf16LE);
    case Encoding::UTF32:
        return decodedStrictly(data, QStringConverter::Utf32);
    }
    return std::nullopt;
}

// Plain text whose encoding shows: the one its byte-order mark names, else UTF-8 when the bytes are
// valid UTF-8.
std::optional<QString> decodedUnicode(const QByteArray& data)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    return decodedStrictly(data, marked.value_or(QStringConverter::Utf8));
}

// A document read for its plain text, as the platform's rich-text reader does; nothing for data it
// does not take as a document.
std::optional<QString> documentText(const QByteArray& data)
{
    if (rtfReader::isRtf(data))
        return rtfReader::plainText(data);
    if (htmlReader::isHtml(data))
        return htmlReader::plainText(data);
    return decodedUnicode(data);
}

// nil is for a file that cannot be read: an empty file is "".
QString nonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

std::optional<QByteArray> fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

// The writing alerts are legacy panels: a title, the message as it stands, one OK button.
void showWriteAlert(const QString& message)
{
    platform::DialogRequest request;
    request.kind = platform::DialogKind::LegacyPanel;
    request.messageText = UText::localizedString(QStringLiteral("kOperationImpossible"));
    request.informativeText = message;
    request.buttons = {{UText::localizedString(QStringLiteral("kBoutonOK"))}};
    platform::DialogPresenter::current().runModal(request);
}

} // namespace

QString UText::readFile(const QString& path)
{
    const std::optional<QByteArray> content = fileContent(path);
    return content ? readData(*content, TextEncoding::MacOSRoman) : QString();
}

QString UText::readData(const QByteArray& data, TextEncoding encoding)
{
    std::optional<QString> text =
        encoding == TextEncoding::MacOSRoman ? documentText(data) : decodedStrictly(data, encoding);
    return nonNull(text ? *text : macRoman::decode(data));
}

QString UText::readURL(const QString& url)
{
    const QUrl parsed(url);
    QString path;
    if (parsed.isLocalFile())
        path = parsed.toLocalFile();
    else if (parsed.scheme().isEmpty() && QDir::isAbsolutePath(url))
        path = url;
    else
        return QString();
    const std::optional<QByteArray> content = fileContent(path);
    if (!content)
        return QString();
    const std::optional<QString> text = decodedUnicode(*content);
    return text ? nonNull(*text) : QString();
}

bool UText::writeFile(const QString& path, const QString& text)
{
    const QFileInfo file(path);
    const QString place = file.exists() ? path : file.absolutePath();
    if (!QFileInfo(place).isWritable()) {
        showWriteAlert(localizedString(QStringLiteral("kPasAutorisationEcrire")));
        return false;
    }
    std::optional<QByteArray> bytes = macRoman::encode(text);
    const bool inMacRoman = bytes.has_value();
    if (!inMacRoman)
        bytes = QStringEncoder(QStringConverter::Utf16, QStringConverter::Flag::WriteBom).encode(text);
    QString error;
    if (fileReplacement::writeReplacing(path, *bytes, &error))
        return true;
    displayError(inMacRoman ? kErrorWriteMacRoman : kErrorWriteUtf16);
    if (!error.isEmpty()) {
        showWriteAlert(error);
        logConsole("%@", error);
    }
    return false;
}
