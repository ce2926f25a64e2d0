#include "strings/Transliteration.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isCoplat(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == ' ' || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
               (u < 0x80 && std::strchr("&(),-./@`", char(u)) != nullptr);
    });
}

} // namespace

// Any text gives plain 7-bit text (COPLAT text for bxCOPLATString), the same as its UTF-8 bytes give;
// any bytes give that too, unless they are damaged UTF-8: the answer is then the receiver itself or "".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietConsole();
    const QString text = fuzz::text(data, size);
    FUZZ_CHECK(isAscii(StringUtil::bxASCIIString(text)));
    FUZZ_CHECK(isCoplat(StringUtil::bxCOPLATString(text)));
    // The walk over the text and the walk over its UTF-8 bytes agree.
    FUZZ_CHECK(StringUtil::transliterateUtf8(text.toUtf8(), StringUtil::Transliteration::Ascii, text) ==
               StringUtil::bxASCIIString(text));

    // Made at run time: a literal's static data is shared with nothing.
    const QString receiver = QString::fromUtf8("r\xc3\xa9"
                                               "ceptrice");
    const QString ascii =
        StringUtil::transliterateUtf8(fuzz::bytes(data, size), StringUtil::Transliteration::Ascii, receiver);
    FUZZ_CHECK(ascii.isSharedWith(receiver) || isAscii(ascii));
    const QString coplat =
        StringUtil::transliterateUtf8(fuzz::bytes(data, size), StringUtil::Transliteration::Coplat, receiver);
    FUZZ_CHECK(coplat.isSharedWith(receiver) || isCoplat(coplat));
    return 0;
}
