#include "fuzz/FuzzSupport.h"
#include "strings/IntegerValue.h"

#include <cstring>

// The integer value of a typed field: any text gives a number, and a number's own text followed by
// anything that is not a digit reads back as that number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::text(data, size);
    StringUtil::integerValue(text);

    if (size >= sizeof(qint64)) {
        qint64 number = 0;
        std::memcpy(&number, data, sizeof number);
        QString rest = fuzz::text(data + sizeof number, size - sizeof number);
        if (rest.isEmpty() || !rest.front().isDigit())
            FUZZ_CHECK(StringUtil::integerValue(QString::number(number) + rest) == number);
    }
    return 0;
}
