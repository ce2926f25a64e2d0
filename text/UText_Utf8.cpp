#include "text/UText.h"

#include "base/Console.h"
#include "base/DisplayError.h"

#include <QStringEncoder>

#include <new>
#include <optional>

namespace {

constexpr qint64 kErrorNilText = 16593;        // a caller's mistake: no text at all
constexpr qint64 kErrorNotUtf8 = 16594;        // a lone surrogate has no UTF-8 form
constexpr qint64 kErrorUtf8Allocation = 16595; // the buffer cannot be allocated
constexpr qint64 kErrorUtf8Conversion = 16596; // the encoder did not fill the buffer exactly

// The number of UTF-8 bytes of the text; nothing when it holds a surrogate that is not half of a pair.
std::optional<qsizetype> utf8Size(const QString& text)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80)
            size += 1;
        else if (unit < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(unit))
            return std::nullopt;
        else
            size += 3;
    }
    return size;
}

std::unique_ptr<char[]> fail(qint64 error, const QString& text)
{
    displayError(error);
    logConsole("%@", text);
    return nullptr;
}

} // namespace

std::unique_ptr<char[]> UText::stringToUTF8(const QString& text)
{
    if (text.isNull()) {
        displayError(kErrorNilText);
        return nullptr;
    }
    const std::optional<qsizetype> size = utf8Size(text);
    if (!size)
        return fail(kErrorNotUtf8, text);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size_t(*size) + 1]);
    if (!buffer)
        return fail(kErrorUtf8Allocation, text);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const char* end = encoder.appendToBuffer(buffer.get(), text);
    if (encoder.hasError() || end != buffer.get() + *size)
        return fail(kErrorUtf8Conversion, text);
    buffer[*size] = '\0';
    return buffer;
}
