#include "fuzz/FuzzSupport.h"
#include "strings/RegexReplacement.h"

// The input is an operation byte, then fields separated by TAB: two delimiters (or a tag and a value),
// a replacement and the text. Whatever the pattern, the answer is a text and no error, or nil and the
// error; quoted delimiters and tags always compile.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietConsole();
    if (size == 0)
        return 0;
    const uint8_t operation = data[0];
    const bool quote = operation & 1;
    const QStringList fields = fuzz::text(data + 1, size - 1).split(u'\t');
    const auto field = [&fields](qsizetype i) { return i < fields.size() ? fields[i] : QStringLiteral(""); };
    const QString text = fields.size() > 3 ? fields.mid(3).join(u'\n') : field(2);

    QString error = QStringLiteral("not cleared");
    QString result;
    switch ((operation >> 1) % 3) {
    case 0:
        result = StringUtil::replaceBetween(text, field(0), field(1), field(2), quote, &error);
        break;
    case 1:
        result = StringUtil::replaceXMLRecord(text, field(0), field(1), quote, &error);
        break;
    default:
        result = StringUtil::deleteXMLRecord(text, field(0), quote, &error);
        break;
    }
    // A nil text gives nil without an error.
    FUZZ_CHECK(text.isNull() ? result.isNull() && error.isNull() : result.isNull() != error.isNull());
    if (quote)
        FUZZ_CHECK(error.isNull() || error.startsWith(QLatin1String("U_REGEX_TIME_OUT")) ||
                   error.startsWith(QLatin1String("U_REGEX_STACK_OVERFLOW")));
    return 0;
}
