#include "fuzz/FuzzSupport.h"
#include "platform/ExtendedAttributes.h"
#include "system/FileAttributeKeys.h"
#include "system/UFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QString markedFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    static QTemporaryDir folder;
    markedFile = folder.path() + QStringLiteral("/marked.txt");
    QFile file(markedFile);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    return 0;
}

// A file's marks, which any program may have written: the first two bytes give the lengths of the
// extension-hidden and creator marks, the rest is the type mark. A code reads back only from four bytes,
// most significant first, and reads back the same once written again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray input = fuzz::bytes(data + 2, size - 2);
    const qsizetype hiddenLength = qMin(qsizetype(data[0]), input.size());
    const qsizetype creatorLength = qMin(qsizetype(data[1]), input.size() - hiddenLength);
    const QByteArray marks[] = {input.left(hiddenLength), input.mid(hiddenLength, creatorLength),
                                input.mid(hiddenLength + creatorLength)};
    const platform::FileMark kinds[] = {platform::FileMark::ExtensionHidden, platform::FileMark::Creator,
                                        platform::FileMark::Type};
    for (int i = 0; i < 3; ++i) {
        if (platform::setFileMark(markedFile, kinds[i], marks[i]) != platform::FileMarkOutcome::Done)
            return 0;
    }

    const std::optional<QVariantMap> attributes = UFile::attributesOfItemAtPath(markedFile);
    FUZZ_CHECK(attributes.has_value());
    FUZZ_CHECK(attributes->value(fileAttributes::kExtensionHidden).toBool() == (marks[0] == "1"));
    const QString codes[] = {fileAttributes::kCreatorCode, fileAttributes::kTypeCode};
    for (int i = 0; i < 2; ++i) {
        const QByteArray& mark = marks[i + 1];
        FUZZ_CHECK(attributes->contains(codes[i]) == (mark.size() == 4));
        if (mark.size() != 4)
            continue;
        const qint64 code = attributes->value(codes[i]).toLongLong();
        FUZZ_CHECK(code >= 0 && code <= 0xFFFFFFFF);
        // A zero code is no code: written again, it takes the mark away.
        FUZZ_CHECK(UFile::setAttributes({{codes[i], code}}, markedFile));
        FUZZ_CHECK(platform::fileMark(markedFile, kinds[i + 1]).value_or(QByteArray()) == (code ? mark : QByteArray()));
    }
    return 0;
}
