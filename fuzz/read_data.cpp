#include "fuzz/FuzzSupport.h"
#include "text/UText.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startGuiApplication(argc, argv);
    fuzz::quietConsole();
    return 0;
}

// The first byte picks the encoding, the rest is the file's content: whatever the bytes, a text comes
// back, never nil and never longer than the content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto encoding = UText::TextEncoding(data[0] % (int(UText::TextEncoding::UTF32) + 1));
    const QByteArray content = fuzz::bytes(data + 1, size - 1);
    const QString text = UText::readData(content, encoding);
    FUZZ_CHECK(!text.isNull());
    FUZZ_CHECK(text.size() <= content.size());
    return 0;
}
