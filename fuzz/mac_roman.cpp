#include "fuzz/FuzzSupport.h"
#include "system/MacRoman.h"

// Mac OS Roman: every byte decodes and encodes back to itself, and a text either encodes to bytes that
// decode to the whole text (composed), or gives nothing: never some of its characters dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString decoded = macRoman::decode(input);
    FUZZ_CHECK(decoded.size() == input.size());
    FUZZ_CHECK(macRoman::encode(decoded) == input);

    const QString text = fuzz::text(data, size);
    if (const std::optional<QByteArray> encoded = macRoman::encode(text))
        FUZZ_CHECK(macRoman::decode(*encoded) == text.normalized(QString::NormalizationForm_C));
    return 0;
}
