#include "fuzz/FuzzSupport.h"
#include "system/MacRoman.h"

// Mac OS Roman: every byte decodes and encodes back to itself, and a text either encodes to bytes that
// decode and encode again to the same bytes, or gives nothing (never some of its characters dropped).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString decoded = macRoman::decode(input);
    FUZZ_CHECK(decoded.size() == input.size());
    FUZZ_CHECK(macRoman::encode(decoded) == input);

    if (const std::optional<QByteArray> encoded = macRoman::encode(fuzz::text(data, size)))
        FUZZ_CHECK(macRoman::encode(macRoman::decode(*encoded)) == encoded);
    return 0;
}
