#include "fuzz/FuzzSupport.h"
#include "text/HtmlReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startGuiApplication(argc, argv);
    return 0;
}

// Any bytes read as an HTML document: no crash, and no more text than the document's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    FUZZ_CHECK(htmlReader::plainText(input).size() <= input.size());
    return 0;
}
