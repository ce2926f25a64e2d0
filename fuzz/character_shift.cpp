#include "fuzz/FuzzSupport.h"
#include "text/UText.h"

#include <cstring>

// Any UTF-16 units, lone surrogates included: the shift keeps the length and decompress2 undoes
// compress2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(text.size()) * 2);
    const QString disguised = UText::compress2(text);
    FUZZ_CHECK(disguised.size() == text.size());
    FUZZ_CHECK(UText::decompress2(disguised) == text);
    return 0;
}
