#include "system/MacRoman.h"

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace macRoman {

namespace {

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Unmappable characters stop the conversion with an error instead of becoming substitution bytes.
Converter openConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("macintosh", &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

} // namespace

std::optional<QByteArray> encode(const QString& text)
{
    const Converter converter = openConverter();
    if (!converter)
        return std::nullopt;
    // One byte per UTF-16 unit at most: every character of the encoding is in the basic plane.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* target = bytes.data();
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, target + bytes.size(), &source, source + text.size(), nullptr, true,
                     &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(target - bytes.constData());
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    const Converter converter = openConverter();
    if (!converter)
        return QString();
    QString text(bytes.size(), Qt::Uninitialized);
    auto* target = reinterpret_cast<UChar*>(text.data());
    const char* source = bytes.constData();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, target + text.size(), &source, source + bytes.size(), nullptr, true,
                   &status);
    if (U_FAILURE(status))
        return QString();
    text.truncate(target - reinterpret_cast<const UChar*>(text.constData()));
    return text;
}

} // namespace macRoman
