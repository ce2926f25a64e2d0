#include "base/Console.h"
#include "base/DisplayError.h"
#include "system/MacRoman.h"
#include "system/UFile.h"

#include <QtEndian>
#include <new>
#include <zlib.h>

namespace {

// Error numbers of the compressed data format. None is a caller's mistake but 15346.
constexpr qint64 kErrorCompressionLevel = 15346;      // level outside 1 to 9: compression goes on at 9
constexpr qint64 kErrorCompressionMemory = 947;       // no memory for the compressed output
constexpr qint64 kErrorCompression = 15046;           // zlib refused to compress, or the data reaches 4 GiB
constexpr qint64 kErrorDamagedStream = 15045;         // decompression to data: damaged, truncated or too long
                                                      // stream, a length that no zlib stream of this size
                                                      // can give, or data shorter than the length trailer
constexpr qint64 kErrorDecompressionMemory = 16327;   // decompression to data: no memory for the output
constexpr qint64 kErrorTextDecompressionMemory = 949; // decompression to text: no memory for the output

constexpr qint32 kBestCompression = 9;
constexpr qsizetype kTrailerSize = 4;
// Deflate spends at least two bits on a 258-byte match: no stream expands more than 1032 times.
constexpr qint64 kLargestExpansion = 1032;
// The trailer holds 32 bits of length.
constexpr qint64 kLargestUncompressed = qint64(1) << 32;

enum class Inflation
{
    Done,
    NoTrailer,
    ImpossibleLength,
    NoMemory,
    ZlibError
};

struct Inflated
{
    Inflation outcome = Inflation::Done;
    QByteArray bytes;
    int zlibCode = Z_OK;
    qint64 claimedLength = 0;
};

Inflated inflateFormat(const QByteArray& data)
{
    Inflated result;
    if (data.size() < kTrailerSize) {
        result.outcome = Inflation::NoTrailer;
        return result;
    }
    const qsizetype streamSize = data.size() - kTrailerSize;
    result.claimedLength = qFromBigEndian<quint32>(data.constData() + streamSize);
    if (result.claimedLength > streamSize * kLargestExpansion) {
        result.outcome = Inflation::ImpossibleLength;
        return result;
    }
    try {
        result.bytes = QByteArray(result.claimedLength, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        result.outcome = Inflation::NoMemory;
        return result;
    }
    // zlib wants a writable byte even for an empty output, to tell a complete stream from a cut one.
    Bytef spare = 0;
    Bytef* output = result.bytes.isEmpty() ? &spare : reinterpret_cast<Bytef*>(result.bytes.data());
    uLongf produced = static_cast<uLongf>(result.claimedLength);
    result.zlibCode =
        uncompress(output, &produced, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(streamSize));
    if (result.zlibCode != Z_OK) {
        result.outcome = Inflation::ZlibError;
        result.bytes = QByteArray();
        return result;
    }
    result.bytes.truncate(static_cast<qsizetype>(produced));
    return result;
}

} // namespace

QByteArray UFile::compressData(const QByteArray& data, qint32 level)
{
    if (level < 1 || level > kBestCompression) {
        displayError(kErrorCompressionLevel);
        level = kBestCompression;
    }
    if (data.size() >= kLargestUncompressed) {
        logConsole("### %ld bytes are too many for the compressed data format (4 GiB at most)", data.size());
        displayError(kErrorCompression);
        return QByteArray();
    }
    QByteArray output;
    try {
        output = QByteArray(data.size() + data.size() / 10 + 50 + kTrailerSize, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        displayError(kErrorCompressionMemory);
        return QByteArray();
    }
    uLongf streamSize = static_cast<uLongf>(output.size() - kTrailerSize);
    const int code =
        compress2(reinterpret_cast<Bytef*>(output.data()), &streamSize,
                  reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()), level);
    if (code != Z_OK) {
        displayError(kErrorCompression);
        logConsole("%ld", code);
        return QByteArray();
    }
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), output.data() + streamSize);
    output.truncate(static_cast<qsizetype>(streamSize) + kTrailerSize);
    return output;
}

QByteArray UFile::compressData(const QByteArray& data)
{
    return compressData(data, kBestCompression);
}

QByteArray UFile::compressStringToData(const QString& text)
{
    const std::optional<QByteArray> bytes = macRoman::encode(text);
    return bytes ? compressData(*bytes) : QByteArray();
}

QByteArray UFile::uncompressDataToData(const QByteArray& data)
{
    const Inflated inflated = inflateFormat(data);
    switch (inflated.outcome) {
    case Inflation::Done:
        return inflated.bytes;
    case Inflation::NoTrailer:
        logConsole("### compressed data of %ld bytes is too short to hold its length", data.size());
        displayError(kErrorDamagedStream);
        break;
    case Inflation::ImpossibleLength:
        logConsole("### compressed data of %ld bytes cannot hold the %ld bytes it claims", data.size(),
                   inflated.claimedLength);
        displayError(kErrorDamagedStream);
        break;
    case Inflation::NoMemory:
        displayError(kErrorDecompressionMemory);
        break;
    case Inflation::ZlibError:
        displayError(kErrorDamagedStream);
        logConsole("%ld", inflated.zlibCode);
        break;
    }
    return QByteArray();
}

QString UFile::uncompressDataToString(const QByteArray& data)
{
    const Inflated inflated = inflateFormat(data);
    if (inflated.outcome == Inflation::NoMemory)
        displayError(kErrorTextDecompressionMemory);
    if (inflated.outcome != Inflation::Done)
        return QString();
    return macRoman::decode(inflated.bytes);
}
