#include "base/Console.h"
#include "base/DisplayError.h"
#include "system/MacRoman.h"
#include "system/UFile.h"

#include <QtEndian>
#include <algorithm>
#include <new>
#include <zlib.h>

namespace {

// Error numbers of the compressed data format. None is a caller's mistake but 15346.
constexpr qint64 kErrorCompressionLevel = 15346;      // level outside 1 to 9: compression goes on at 9
constexpr qint64 kErrorCompressionMemory = 947;       // no memory for the compressed output
constexpr qint64 kErrorCompression = 15046;           // zlib refused to compress, or the data reaches 4 GiB
constexpr qint64 kErrorDamagedStream = 15045;         // decompression to data: damaged, truncated or too long
                                                      // stream, a stream shorter than its stored length, a
                                                      // length that no zlib stream of this size can give,
                                                      // or data shorter than the length trailer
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
    WrongLength,
    NoMemory,
    ZlibError
};

struct Inflated
{
    Inflation outcome = Inflation::Done;
    QByteArray bytes;
    int zlibCode = Z_OK;
    qint64 claimedLength = 0;
    qint64 producedLength = 0;
};

// zlib counts in 32-bit units; larger spans go in pieces.
constexpr qint64 kLargestZlibSpan = 1 << 30;
// The first output buffer holds the stream this many times over, so that data compressed less than that
// is inflated into one buffer of its stored length; each later buffer doubles, up to that length.
constexpr qint64 kFirstOutputRatio = 4;
constexpr qint64 kSmallestOutputSize = 64 * 1024;

// Inflates the stream into `output`, which grows as zlib fills it but never beyond `limit` bytes, so a
// trailer that claims more than the stream holds costs no memory. Answers zlib's code as `uncompress`
// would: Z_BUF_ERROR for a stream longer than the limit, Z_DATA_ERROR for a damaged or truncated one.
int inflateAtMost(const char* stream, qint64 streamSize, qint64 limit, QByteArray& output)
{
    z_stream inflation{};
    if (inflateInit(&inflation) != Z_OK)
        return Z_MEM_ERROR;
    qint64 inputUsed = 0;
    qint64 produced = 0;
    // One byte past the limit tells a stream that ends there from one that goes on.
    Bytef beyondLimit = 0;
    bool overran = false;
    int code = Z_OK;
    try {
        while (code == Z_OK && !overran) {
            if (inflation.avail_in == 0) {
                inflation.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream + inputUsed));
                inflation.avail_in = static_cast<uInt>(std::min(streamSize - inputUsed, kLargestZlibSpan));
                inputUsed += inflation.avail_in;
            }
            if (produced == output.size() && produced < limit) {
                const qint64 first = std::max(kFirstOutputRatio * streamSize, kSmallestOutputSize);
                const qint64 size = std::min(limit, produced == 0 ? first : 2 * produced);
                output.reserve(size); // exactly: resize alone would round the capacity up
                output.resize(size);
            }
            const bool atLimit = produced == limit;
            inflation.next_out = atLimit ? &beyondLimit : reinterpret_cast<Bytef*>(output.data()) + produced;
            inflation.avail_out = atLimit ? 1 : static_cast<uInt>(std::min(output.size() - produced, kLargestZlibSpan));
            const uInt room = inflation.avail_out;
            code = inflate(&inflation, Z_NO_FLUSH);
            const uInt written = room - inflation.avail_out;
            overran = atLimit && written > 0;
            if (!overran)
                produced += written;
        }
    } catch (const std::bad_alloc&) {
        code = Z_MEM_ERROR;
    }
    inflateEnd(&inflation);
    output.truncate(produced);
    if (overran)
        return Z_BUF_ERROR;
    // With room to write, a stream that cannot go on has run out of input: it is cut short.
    if (code == Z_NEED_DICT || code == Z_BUF_ERROR)
        return Z_DATA_ERROR;
    return code == Z_STREAM_END ? Z_OK : code;
}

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
    result.bytes = QByteArray(0, Qt::Uninitialized); // empty data, not nil, when the stream holds nothing
    result.zlibCode = inflateAtMost(data.constData(), streamSize, result.claimedLength, result.bytes);
    if (result.zlibCode == Z_MEM_ERROR) {
        result.outcome = Inflation::NoMemory;
        result.bytes = QByteArray();
    } else if (result.zlibCode != Z_OK) {
        result.outcome = Inflation::ZlibError;
        result.bytes = QByteArray();
    } else if (result.bytes.size() != result.claimedLength) {
        result.outcome = Inflation::WrongLength;
        result.producedLength = result.bytes.size();
        result.bytes = QByteArray();
    }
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
    case Inflation::WrongLength:
        logConsole("### compressed data claims %ld bytes but its stream holds %ld", inflated.claimedLength,
                   inflated.producedLength);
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
