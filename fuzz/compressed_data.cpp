#include "fuzz/FuzzSupport.h"
#include "system/UFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString dictionaryPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    dictionaryPath = QDir::tempPath() + QStringLiteral("/odovia-fuzz-%1.dict").arg(QCoreApplication::applicationPid());
    return 0;
}

// Compressed data, the texts and the dictionary files stored on it: a damaged input is refused, a
// sound one gives back exactly what compressing it again gives back, and nothing the reader keeps is
// larger than what it read (the length trailer is only a claim).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    const QByteArray plain = UFile::uncompressDataToData(input);
    if (!plain.isNull()) {
        FUZZ_CHECK(plain.capacity() <= plain.size() + 64);
        FUZZ_CHECK(UFile::uncompressDataToData(UFile::compressData(plain, 1)) == plain);
    }

    const QString text = UFile::uncompressDataToString(input);
    if (!text.isNull())
        FUZZ_CHECK(UFile::uncompressDataToString(UFile::compressStringToData(text)) == text);

    QFile file(dictionaryPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(input);
        file.close();
        if (const std::optional<QVariantMap> dictionary = UFile::readCompressedDictionaryFromFile(dictionaryPath)) {
            FUZZ_CHECK(UFile::writeCompressedDictionary(*dictionary, dictionaryPath));
            FUZZ_CHECK(UFile::readCompressedDictionaryFromFile(dictionaryPath) == dictionary);
        }
    }
    return 0;
}
