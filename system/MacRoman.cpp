#include "system/MacRoman.h"

#include <limits>
#include <memory>
#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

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

// The text in NFC. Canonical equivalents are the same text, so they take the encoding's characters:
// a decomposed accent ("e" + U+0301) composes, and singletons such as OHM SIGN, ANGSTROM SIGN and
// KELVIN SIGN become Ω, Å and K. Compatibility equivalents (NFKC: "²" to "2", "½" to "1⁄2", full-width
// letters) are not applied: they would change the text. Nothing when ICU cannot take the text.
std::optional<QString> composed(const QString& text)
{
    if (text.size() > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString source(false, reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    if (nfc->isNormalized(source, status) && U_SUCCESS(status))
        return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfc->normalize(source, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(normalized.getBuffer()), normalized.length());
}

} // namespace

std::optional<QByteArray> encode(const QString& text)
{
    const std::optional<QString> normalized = composed(text);
    const Converter converter = openConverter();
    if (!normalized || !converter)
        return std::nullopt;
    // One byte per UTF-16 unit at most: every character of the encoding is in the basic plane.
    QByteArray bytes(normalized->size(), Qt::Uninitialized);
    char* target = bytes.data();
    const auto* source = reinterpret_cast<const UChar*>(normalized->utf16());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, target + bytes.size(), &source, source + normalized->size(), nullptr,
                     true, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.truncate(target - bytes.constData());
    // ICU's converter skips default-ignorable code points (U+FEFF, U+200B, U+2060...) even with the stop
    // call-back: only bytes that decode back to the whole text show that nothing was dropped.
    if (decode(bytes) != *normalized)
        return std::nullopt;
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
