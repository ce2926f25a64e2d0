#include "fuzz/FuzzSupport.h"
#include "strings/PositionalCodes.h"

#include <algorithm>

namespace {

bool isAsciiAlphanumeric(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool isCode(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isAsciiAlphanumeric);
}

} // namespace

// Codes that count: the order is antisymmetric; a code's next one sorts after it and its previous one
// not after it; for alphanumeric codes, stepping forward then back (or back then forward) gives the code
// back whenever the width does not change.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::text(data, size);
    const qsizetype half = input.size() / 2;
    const QString code = input.first(half);
    const QString other = input.sliced(half);

    const qint64 order = StringUtil::positionSystemCompare(code, other);
    FUZZ_CHECK(order == -StringUtil::positionSystemCompare(other, code));
    FUZZ_CHECK(StringUtil::isStrictlyGreaterThan(code, other) == (order == 1));

    const QString next = StringUtil::nextCode(code);
    const QString previous = StringUtil::previousCode(code);
    if (!code.contains(QChar(u'\xFFFF')) && !code.isEmpty())
        FUZZ_CHECK(StringUtil::isStrictlyGreaterThan(next, code));
    if (!code.contains(QChar(u'\0')))
        FUZZ_CHECK(StringUtil::positionSystemCompare(previous, code) <= 0);

    if (isCode(code)) {
        if (next.size() == code.size())
            FUZZ_CHECK(StringUtil::previousCode(next) == code);
        if (previous.size() == code.size() && previous != code)
            FUZZ_CHECK(StringUtil::nextCode(previous) == code);
    }
    return 0;
}
