#include "fuzz/FuzzSupport.h"
#include "text/RtfReader.h"

// Any bytes: no crash, no recursion, and the plain text is never longer than the document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (const std::optional<QString> text = rtfReader::plainText(input))
        FUZZ_CHECK(text->size() <= input.size());
    return 0;
}
