#include "calculator/CsvFile.h"

#include "strings/ProtectedSplitting.h"
#include "system/Windows1252.h"
#include "text/UText.h"

#include <QIODevice>
#include <QStringDecoder>

namespace {

constexpr char kQuote = '"';
constexpr qint64 kScanBytes = 1 << 20;
constexpr qint64 kChunkBytes = 1 << 16;
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The line breaks a record ends with.
QByteArray withoutLineEnding(const QByteArray& record)
{
    qsizetype end = record.size();
    while (end > 0 && (record[end - 1] == '\n' || record[end - 1] == '\r'))
        --end;
    return record.left(end);
}

// The separator outside quotes that the header row holds more of; ";" when neither.
char16_t separatorOf(const QString& header)
{
    qint64 semicolons = 0;
    qint64 commas = 0;
    bool quoted = false;
    for (const QChar character : header) {
        if (character == QLatin1Char(kQuote))
            quoted = !quoted;
        else if (!quoted && character == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && character == QLatin1Char(','))
            ++commas;
    }
    return commas > semicolons ? u',' : u';';
}

} // namespace

CsvReader::CsvReader(QIODevice& device) : _device(device)
{
    detectEncoding();
}

void CsvReader::detectEncoding()
{
    const qint64 start = _device.pos();
    QStringDecoder utf8(QStringConverter::Utf8);
    while (!_device.atEnd() && !utf8.hasError()) {
        const QByteArray chunk = _device.read(kScanBytes);
        if (chunk.isEmpty())
            break;
        // The decoder decodes only when its result is taken.
        const QString decoded = utf8.decode(chunk);
    }
    _encoding = utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
    _device.seek(start);
    if (_encoding == Encoding::Utf8 && _device.peek(kByteOrderMark.size()) == kByteOrderMark)
        _device.skip(kByteOrderMark.size());
}

// The bytes of one record: lines are added while a quoted field stays open.
bool CsvReader::readRecord(QByteArray* record)
{
    record->clear();
    qint64 quotes = 0;
    _rowLine = _nextLine;
    do {
        const QByteArray line = nextLine(kMaxRowBytes + 2 - record->size());
        if (line.isEmpty())
            break;
        record->append(line);
        quotes += line.count(kQuote);
        if (record->size() > kMaxRowBytes) {
            _error = UText::locString(QStringLiteral("kCsvLigneTropLongue"), _rowLine, kMaxRowBytes);
            return false;
        }
        if (line.endsWith('\n'))
            ++_nextLine;
    } while (quotes % 2 != 0 && (_offset < _pending.size() || !_device.atEnd()));
    return !record->isEmpty();
}

// Lines are cut from chunks read ahead: the device's own line reading allocates its whole limit for every
// line, and reads an unbuffered device byte by byte.
QByteArray CsvReader::nextLine(qsizetype limit)
{
    qsizetype scanned = 0; // bytes after _offset already known to hold no line feed
    for (;;) {
        const qsizetype lineFeed = _pending.indexOf('\n', _offset + scanned);
        if (lineFeed >= 0 && lineFeed - _offset < limit)
            return takePending(lineFeed + 1 - _offset);
        const qsizetype available = _pending.size() - _offset;
        if (available >= limit)
            return takePending(limit);
        scanned = available;
        if (!readAhead())
            return takePending(available);
    }
}

QByteArray CsvReader::takePending(qsizetype length)
{
    QByteArray line = _pending.mid(_offset, length);
    _offset += length;
    return line;
}

bool CsvReader::readAhead()
{
    _pending.remove(0, _offset);
    _offset = 0;
    const QByteArray chunk = _device.read(kChunkBytes);
    _pending.append(chunk);
    return !chunk.isEmpty();
}

bool CsvReader::readRow(QStringList* fields)
{
    QByteArray record;
    if (!_error.isNull() || !readRecord(&record))
        return false;
    if (_separator == 0 && record.endsWith("\r\n"))
        _lineEnding = QByteArrayLiteral("\r\n");
    const QByteArray bytes = withoutLineEnding(record);
    const QString text =
        _encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : windows1252::decode(QByteArrayView(bytes));
    if (_separator == 0)
        _separator = separatorOf(text);
    *fields = StringUtil::componentsSeparedByChar(text, _separator, char16_t(kQuote));
    return true;
}

namespace csv {

QString row(const QStringList& fields, char16_t separator)
{
    QString line;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (index > 0)
            line.append(QChar(separator));
        const QString& field = fields[index];
        const bool quoted = field.contains(QChar(separator)) || field.contains(QLatin1Char(kQuote)) ||
                            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
        if (!quoted) {
            line.append(field);
            continue;
        }
        line.append(QLatin1Char(kQuote));
        line.append(QString(field).replace(QLatin1Char(kQuote), QStringLiteral("\"\"")));
        line.append(QLatin1Char(kQuote));
    }
    return line;
}

} // namespace csv
