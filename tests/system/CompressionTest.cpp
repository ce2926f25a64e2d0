#include "FileTest.h"
#include "system/UFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <functional>

namespace {

QByteArray sample(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * i + i / 7) % 251);
    return bytes;
}

QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}

class CompressionTest : public FileTest
{
};

TEST_F(CompressionTest, EmptyDataIsAnEmptyStreamAndAZeroLength)
{
    const QByteArray compressed = UFile::compressData(QByteArray());
    ASSERT_GT(compressed.size(), 4);
    EXPECT_EQ(hex(compressed.left(2)), "78 da");
    EXPECT_EQ(hex(compressed.right(4)), "00 00 00 00");

    const QByteArray back = UFile::uncompressDataToData(compressed);
    EXPECT_FALSE(back.isNull());
    EXPECT_TRUE(back.isEmpty());
    EXPECT_TRUE(reportedErrors().isEmpty());
}

TEST_F(CompressionTest, TheTrailerIsTheBigEndianLength)
{
    EXPECT_EQ(hex(UFile::compressData(sample(1000)).right(4)), "00 00 03 e8");
    EXPECT_EQ(hex(UFile::compressData(sample(70000)).right(4)), "00 01 11 70");
}

struct LevelCase
{
    const char* name;
    qint32 level;
    const char* header;
};

const LevelCase kLevels[] = {
    {"Level1", 1, "78 01"}, {"Level2", 2, "78 5e"}, {"Level5", 5, "78 5e"},
    {"Level6", 6, "78 9c"}, {"Level7", 7, "78 da"}, {"Level9", 9, "78 da"},
};

class CompressionLevel : public CompressionTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(CompressionLevel, WritesTheLevelsHeaderAndRoundTrips)
{
    const QByteArray data = sample(50000);
    const QByteArray compressed = UFile::compressData(data, GetParam().level);
    EXPECT_EQ(hex(compressed.left(2)), GetParam().header);
    EXPECT_EQ(UFile::uncompressDataToData(compressed), data);
    EXPECT_TRUE(reportedErrors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(System, CompressionLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompressionTest, LevelsOutsideOneToNineAreReportedAndCompressAtNine)
{
    const QByteArray data = sample(20000);
    const QByteArray best = UFile::compressData(data, 9);
    for (const qint32 level : {0, 10, -1}) {
        console.clear();
        EXPECT_EQ(UFile::compressData(data, level), best) << "level " << level;
        EXPECT_EQ(reportedErrors(), QList<qint64>{15346}) << "level " << level;
    }
}

TEST_F(CompressionTest, TheMostCompressibleDataStillDecompresses)
{
    // Zeros compress close to zlib's largest ratio, which the length check must still accept.
    const QByteArray zeros(8 * 1024 * 1024, '\0');
    const QByteArray compressed = UFile::compressData(zeros);
    EXPECT_LT(compressed.size(), zeros.size() / 1000);
    EXPECT_EQ(UFile::uncompressDataToData(compressed), zeros);
    EXPECT_TRUE(reportedErrors().isEmpty());
}

struct DamageCase
{
    const char* name;
    std::function<QByteArray()> make;
};

QByteArray withTrailer(QByteArray compressed, quint32 length)
{
    qToBigEndian(length, compressed.data() + compressed.size() - 4);
    return compressed;
}

const DamageCase kDamages[] = {
    {"Nothing", [] { return QByteArray(); }},
    {"OneByte", [] { return QByteArray(1, '\x78'); }},
    {"ThreeBytesOfATrailer", [] { return QByteArray::fromHex("0003e8"); }},
    {"TrailerAlone", [] { return QByteArray::fromHex("00000000"); }},
    {"LengthClaimedSmaller", [] { return withTrailer(UFile::compressData(sample(1000)), 999); }},
    {"LengthClaimedZero", [] { return withTrailer(UFile::compressData(sample(1000)), 0); }},
    {"ImpossibleLength", [] { return withTrailer(UFile::compressData(sample(10)), 0xFFFFFFFF); }},
    {"JustBeyondTheLargestRatio",
     [] {
         const QByteArray compressed = UFile::compressData(QByteArray(10, 'a'));
         return withTrailer(compressed, static_cast<quint32>((compressed.size() - 4) * 1032 + 1));
     }},
    {"TruncatedStream",
     [] {
         const QByteArray compressed = UFile::compressData(sample(5000));
         return compressed.left(compressed.size() / 2) + compressed.right(4);
     }},
    {"FlippedByte",
     [] {
         QByteArray compressed = UFile::compressData(sample(5000));
         compressed[compressed.size() / 2] = static_cast<char>(compressed.at(compressed.size() / 2) ^ 0x55);
         return compressed;
     }},
    {"NotZlib", [] { return QByteArray("plain text, not compressed") + QByteArray::fromHex("0000001a"); }},
    {"LengthClaimedLarger", [] { return withTrailer(UFile::compressData(sample(1000)), 1001); }},
    {"FourGigabytesClaimedForFourMegabytes",
     [] {
         // Incompressible, so that the stream is large enough for the claimed length to pass the ratio check.
         QByteArray noise(4'000'000, Qt::Uninitialized);
         QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
         return withTrailer(UFile::compressData(noise, 1), 4'000'000'000u);
     }},
    {"TruncatedAtTheStoredLength",
     [] {
         const QByteArray compressed = UFile::compressData(QByteArray(1000, 'a'), 1);
         return compressed.left(compressed.size() - 8) + compressed.right(4);
     }},
};

class DamagedData : public CompressionTest, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedData, IsRefusedAsADamagedStream)
{
    const QByteArray damaged = GetParam().make();
    console.clear();
    EXPECT_TRUE(UFile::uncompressDataToData(damaged).isNull());
    EXPECT_EQ(reportedErrors(), QList<qint64>{15045});
    ASSERT_GE(console.size(), 2);
    EXPECT_FALSE(console.at(0).isEmpty());

    console.clear();
    EXPECT_TRUE(UFile::uncompressDataToString(damaged).isNull());
    EXPECT_TRUE(console.isEmpty()) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, DamagedData, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompressionTest, TheZlibCodeOfADamagedStreamIsLogged)
{
    UFile::uncompressDataToData(withTrailer(UFile::compressData(sample(1000)), 999));
    EXPECT_TRUE(console.contains("-5")) << console.join('\n').toStdString(); // Z_BUF_ERROR
}

TEST_F(CompressionTest, TextsAreMacOSRoman)
{
    const QString text = QStringLiteral("Crème brûlée à 12 € ™\nŒuvre");
    const QByteArray compressed = UFile::compressStringToData(text);
    ASSERT_FALSE(compressed.isNull());
    EXPECT_EQ(hex(compressed.left(2)), "78 da");
    const QByteArray bytes = UFile::uncompressDataToData(compressed);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(hex(bytes.mid(2, 1)), "8f");  // è
    EXPECT_EQ(hex(bytes.mid(18, 1)), "db"); // €
    EXPECT_EQ(UFile::uncompressDataToString(compressed), text);

    const QByteArray empty = UFile::compressStringToData(QString());
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(UFile::uncompressDataToString(empty), QString());
}

TEST_F(CompressionTest, TextsOutsideMacOSRomanAreRefused)
{
    for (const QString& text : {QStringLiteral("prix 中"), QStringLiteral("emoji 🙂"), QString(QChar(0xD800))})
        EXPECT_TRUE(UFile::compressStringToData(text).isNull()) << text.toStdString();
    EXPECT_TRUE(console.isEmpty());
}

TEST_F(CompressionTest, EveryByteDecodesAsText)
{
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = static_cast<char>(i);
    const QString text = UFile::uncompressDataToString(UFile::compressData(every));
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x8E), QChar(u'é'));
    EXPECT_EQ(text.at(0xDB), QChar(u'€'));
    EXPECT_EQ(UFile::uncompressDataToData(UFile::compressStringToData(text)), every);
}

TEST_F(CompressionTest, PythonsZlibReadsOurData)
{
    const QByteArray data = sample(123457);
    const QString original = writeFile("original", data);
    const QString compressed = writeFile("compressed", UFile::compressData(data, 6));
    const QString verdict = python(QStringLiteral(R"(
import sys, zlib
data = open(sys.argv[1], 'rb').read()
packed = open(sys.argv[2], 'rb').read()
length = int.from_bytes(packed[-4:], 'big')
print('ok' if zlib.decompress(packed[:-4]) == data and length == len(data) else 'different')
)"),
                                   {original, compressed});
    EXPECT_EQ(verdict, "ok");
}

TEST_F(CompressionTest, WeReadPythonsZlibData)
{
    const QByteArray data = sample(98765);
    const QString original = writeFile("original", data);
    const QString packed = home() + "/packed";
    const QString verdict = python(QStringLiteral(R"(
import sys, zlib
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(zlib.compress(data, 1) + len(data).to_bytes(4, 'big'))
print('written')
)"),
                                   {original, packed});
    ASSERT_EQ(verdict, "written");
    EXPECT_EQ(UFile::uncompressDataToData(readFile(packed)), data);
}

struct PythonStreamCase
{
    const char* name;
    // Python statements that set `data` and `stream`, a zlib stream of it.
    const char* python;
};

const PythonStreamCase kPythonStreams[] = {
    {"Empty", "data = b''; stream = zlib.compress(data, 9)"},
    {"StoredBlocks", "data = random.Random(1).randbytes(200000); stream = zlib.compress(data, 0)"},
    {"RandomAtLevel1", "data = random.Random(2).randbytes(300000); stream = zlib.compress(data, 1)"},
    {"OneByte", "data = b'x'; stream = zlib.compress(data, 9)"},
    {"TwoLetters", "r = random.Random(3); data = bytes(r.choice(b'ab') for _ in range(400000)); "
                   "stream = zlib.compress(data, 6)"},
    {"RepeatedText", "data = b'Odovia ' * 300001; stream = zlib.compress(data, 9)"},
    {"EightMebibytesOfZeros", "data = bytes(8 << 20); stream = zlib.compress(data, 9)"},
    {"HuffmanOnly", "data = b'abcabd' * 50000; c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_HUFFMAN_ONLY); "
                    "stream = c.compress(data) + c.flush()"},
    {"FixedCodes", "data = b'abcabd' * 50000; c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FIXED); "
                   "stream = c.compress(data) + c.flush()"},
    {"SmallWindow", "data = random.Random(5).randbytes(1000) * 300; c = zlib.compressobj(9, zlib.DEFLATED, 9); "
                    "stream = c.compress(data) + c.flush()"},
    {"SyncFlushedBlocks",
     "data = random.Random(6).randbytes(500000); c = zlib.compressobj(6); "
     "stream = b''.join(c.compress(data[i:i + 7000]) + c.flush(zlib.Z_SYNC_FLUSH) for i in range(0, len(data), 7000)) "
     "+ c.flush()"},
};

class PythonStream : public CompressionTest, public ::testing::WithParamInterface<PythonStreamCase>
{
};

TEST_P(PythonStream, ReadsBackAndKeepsNoMoreMemoryThanItsSize)
{
    const QString original = home() + "/original";
    const QString packed = home() + "/packed";
    const QString verdict =
        python(QStringLiteral("import random, sys, zlib\n") + GetParam().python +
                   QStringLiteral("\nopen(sys.argv[1], 'wb').write(data)\n"
                                  "open(sys.argv[2], 'wb').write(stream + len(data).to_bytes(4, 'big'))\n"
                                  "print('written')\n"),
               {original, packed});
    ASSERT_EQ(verdict, "written");
    const QByteArray data = readFile(original);

    const QByteArray back = UFile::uncompressDataToData(readFile(packed));
    EXPECT_FALSE(back.isNull());
    EXPECT_TRUE(back == data);
    EXPECT_EQ(back.capacity(), back.size());
    EXPECT_TRUE(reportedErrors().isEmpty()) << console.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(System, PythonStream, ::testing::ValuesIn(kPythonStreams),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
