#include "strings/Transliteration.h"

#include "base/Console.h"
#include "strings/TransliterationTables.h"

namespace StringUtil {

namespace {

using transliteration::Rendering;

struct Scheme
{
    const char* operation;
    const Rendering* latin; // U+0080 to U+023F
    const char* ascii;      // nullptr: ASCII is copied unchanged
    char replacement;
    bool rightQuoteAsApostrophe;
};

const Scheme kAsciiScheme{"bxASCIIString", transliteration::kAsciiLatin, nullptr, '?', true};
const Scheme kCoplatScheme{"bxCOPLATString", transliteration::kCoplatLatin, transliteration::kCoplatAscii, ' ', false};

const Scheme& schemeFor(Transliteration target)
{
    return target == Transliteration::Ascii ? kAsciiScheme : kCoplatScheme;
}

QString failure(const Scheme& scheme, int number, const QString& result)
{
    logConsole(QStringLiteral("*** Error %d in -%s"), number, scheme.operation);
    return result;
}

// What one complete UTF-8 sequence of length bytes (lead b, then c1 and c2 when there are) gives.
// Writes up to three units at out, answers where the next one goes.
template <typename Unit>
Unit* render(const Scheme& scheme, int length, unsigned char b, unsigned char c1, unsigned char c2, Unit* out)
{
    switch (length) {
    case 1:
        *out = Unit(scheme.ascii ? scheme.ascii[b] : char(b));
        return out + 1;
    case 2:
        if (b >= 0xC2 && b <= 0xC8 && (c1 & 0xC0) == 0x80) {
            const Rendering& rendering = scheme.latin[((b - 0xC0) << 6 | (c1 - 0x80)) - transliteration::kLatinFirst];
            out[0] = Unit(rendering.text[0]);
            out[1] = Unit(rendering.text[1]);
            out[2] = Unit(rendering.text[2]);
            return out + rendering.length;
        }
        break;
    case 3:
        if (b == 0xE2 && c1 == 0x82 && c2 == 0xAC) {
            *out = Unit('E');
            return out + 1;
        }
        if (b == 0xE2 && c1 == 0x80 && c2 == 0x99 && scheme.rightQuoteAsApostrophe) {
            *out = Unit('\'');
            return out + 1;
        }
        break;
    }
    *out = Unit(scheme.replacement);
    return out + 1;
}

// The walk over a text: each character's UTF-8 sequence is made as the text's UTF-8 form would hold it
// (an unpaired surrogate as U+FFFD) and rendered at once, so that no UTF-8 copy of a long text is made.
QString transliterateText(const QString& text, const Scheme& scheme)
{
    const qsizetype size = text.size();
    const auto* in = reinterpret_cast<const char16_t*>(text.constData());
    if (size == 0 || in[0] == 0)
        return QStringLiteral("");
    // One character gives at most three units; a two-byte sequence is written three units at a time.
    QString output(3 * size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(output.data());
    for (qsizetype i = 0; i < size && in[i] != 0; ++i) {
        const char16_t u = in[i];
        if (u < 0x80) {
            out = render(scheme, 1, u, 0, 0, out);
        } else if (u < 0x800) {
            out = render(scheme, 2, 0xC0 | u >> 6, 0x80 | (u & 0x3F), 0, out);
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            ++i;
            out = render(scheme, 4, 0xF0, 0, 0, out);
        } else {
            const char16_t unit = QChar::isSurrogate(u) ? char16_t(QChar::ReplacementCharacter) : u;
            out = render(scheme, 3, 0xE0 | unit >> 12, 0x80 | ((unit >> 6) & 0x3F), 0x80 | (unit & 0x3F), out);
        }
    }
    output.truncate(out - reinterpret_cast<const char16_t*>(output.constData()));
    output.squeeze();
    return output;
}

} // namespace

QString transliterateUtf8(QByteArrayView utf8, Transliteration target, const QString& receiver)
{
    const Scheme& scheme = schemeFor(target);
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    // A zero byte ends the text; so does the end of the bytes, read as one.
    const auto byteAt = [in, size](qsizetype i) -> unsigned char { return i < size ? in[i] : 0; };
    if (size == 0 || in[0] == 0)
        return QStringLiteral("");

    // Two input bytes give at most three output bytes, written three at a time.
    QByteArray output(size + size / 2 + sizeof(Rendering), Qt::Uninitialized);
    char* out = output.data();
    for (qsizetype i = 0; byteAt(i) != 0;) {
        const unsigned char b = byteAt(i);
        int length = 0;
        if (b < 0x80)
            length = 1;
        else if ((b & 0xE0) == 0xC0)
            length = 2;
        else if ((b & 0xF0) == 0xE0)
            length = 3;
        else if ((b & 0xF8) == 0xF0)
            length = 4;
        else
            return failure(scheme, 1, QStringLiteral(""));
        // A sequence cut by the end: never read past it, whatever its lead byte.
        for (int k = 1; k < length; ++k) {
            if (byteAt(i + k) == 0)
                return failure(scheme, length == 2 ? 2 : (k == 1 ? 3 : 4), receiver);
        }
        out = render(scheme, length, b, byteAt(i + 1), byteAt(i + 2), out);
        i += length;
    }
    return QString::fromLatin1(output.constData(), out - output.constData());
}

QString bxASCIIString(const QString& text)
{
    return transliterateText(text, kAsciiScheme);
}

QString bxCOPLATString(const QString& text)
{
    return transliterateText(text, kCoplatScheme);
}

bool isAsciiCaseInsensitiveEqualToString(const QString& text, const QString& other)
{
    if (text.isNull() || other.isNull())
        return false;
    return bxASCIIString(text).compare(bxASCIIString(other), Qt::CaseInsensitive) == 0;
}

} // namespace StringUtil
