#include "fuzz/FuzzSupport.h"
#include "strings/CharSet.h"
#include "strings/ContactBlock.h"
#include "strings/NumericTests.h"

#include <array>

// A pasted contact block: any text, any separator, any choice of the fields asked for gives a result.
// When the whole address is asked for, a post code is four or five decimal digits, and nothing asked
// for is ever nil.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const QString separators[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral(";"),
                                         QStringLiteral(" / "), QStringLiteral("")};
    const QString& sep = separators[data[0] % std::size(separators)];
    const unsigned asked = data[1] | (unsigned(data[2]) << 8);
    const QString text = fuzz::text(data + 3, size - 3);

    std::array<QString, 14> fields;
    std::array<QString*, 14> out{};
    for (size_t index = 0; index < out.size(); ++index)
        out[index] = asked & (1u << index) ? &fields[index] : nullptr;
    StringUtil::explodeWithSep(text, sep, out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8],
                               out[9], out[10], out[11], out[12], out[13]);
    for (QString* field : out)
        FUZZ_CHECK(!field || !field->isNull());

    const QString& cp = fields[8];
    const bool wholeAddress = (asked & 0x3F0) == 0x3F0;
    if (wholeAddress && !cp.isEmpty()) {
        FUZZ_CHECK(cp.size() == 4 || cp.size() == 5);
        FUZZ_CHECK(StringUtil::isNumeric(cp));
    }

    StringUtil::explodeWithSep(text, sep, out[0], out[1], out[3], out[4], out[5], out[6], out[7], out[8], out[9],
                               out[10], out[11], out[12], out[13]);
    return 0;
}
