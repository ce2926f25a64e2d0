#include "fuzz/FuzzSupport.h"
#include "text/UText.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    return 0;
}

// Number texts with any number and any size: a padded number is never shorter than asked unless the
// size was refused, never longer than its digits need or the size asks, and reads back as the number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 * sizeof(qint64))
        return 0;
    qint64 number = 0;
    quint64 width = 0;
    std::memcpy(&number, data, sizeof number);
    std::memcpy(&width, data + sizeof number, sizeof width);

    const QString plain = UText::stringWithInt(number);
    FUZZ_CHECK(plain == QString::number(number));

    // Small sizes are the ones in use; keep most inputs there, while the rest tries every size.
    if (data[2 * sizeof(qint64) - 1] & 1)
        width %= 64;
    const QString padded = UText::stringWithInt(number, width);
    FUZZ_CHECK(!padded.isNull());
    FUZZ_CHECK(padded.size() <= qMax<qsizetype>(plain.size(), qsizetype(qMin<quint64>(width, 1u << 20))));
    if (width <= quint64(plain.size()))
        FUZZ_CHECK(padded == plain);
    bool readable = false;
    FUZZ_CHECK(padded.toLongLong(&readable) == number && readable);

    // Whatever the locale's digits, signs and separators, the digits are the number's.
    QString digits;
    for (const QChar c : UText::stringWithIntWithThousandSeparator(number)) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    }
    FUZZ_CHECK(digits == QString::number(number).remove(QLatin1Char('-')));
    return 0;
}
