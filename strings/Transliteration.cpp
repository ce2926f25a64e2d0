#include "strings/Transliteration.h"

#include "base/Console.h"
#include "strings/TransliterationTables.h"

#include <cstring>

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

} // namespace

QString transliterateUtf8(QByteArrayView utf8, Transliteration target, const QString& receiver)
{
    const Scheme& scheme = schemeFor(target);
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    // A zero byte ends the text; so does the end of the bytes, read as one.
    const auto byteAt = [in, size](qsizetype i) -> unsigned char { return i < size ? in[i] : 0; };
    if (size == 0 || in[0] == 0)
        return QString(QLatin1String(""));

    // Two input bytes give at most three output bytes; one more rendering may be written whole past the last.
    QByteArray output(size + size / 2 + sizeof(Rendering), Qt::Uninitialized);
    char* out = output.data();
    qsizetype i = 0;
    for (unsigned char b; (b = byteAt(i)) != 0;) {
        if (b < 0x80) {
            *out++ = scheme.ascii ? scheme.ascii[b] : char(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0) {
            const unsigned char c = byteAt(i + 1);
            if (c == 0)
                return failure(scheme, 2, receiver);
            if (b >= 0xC2 && b <= 0xC8 && (c & 0xC0) == 0x80) {
                const Rendering& rendering =
                    scheme.latin[((b - 0xC0) << 6 | (c - 0x80)) - transliteration::kLatinFirst];
                std::memcpy(out, rendering.text, sizeof rendering.text);
                out += rendering.length;
            } else {
                *out++ = scheme.replacement;
            }
            i += 2;
        } else if ((b & 0xF0) == 0xE0) {
            const unsigned char c1 = byteAt(i + 1);
            if (c1 == 0)
                return failure(scheme, 3, receiver);
            const unsigned char c2 = byteAt(i + 2);
            if (c2 == 0)
                return failure(scheme, 4, receiver);
            if (b == 0xE2 && c1 == 0x82 && c2 == 0xAC)
                *out++ = 'E';
            else if (b == 0xE2 && c1 == 0x80 && c2 == 0x99 && scheme.rightQuoteAsApostrophe)
                *out++ = '\'';
            else
                *out++ = scheme.replacement;
            i += 3;
        } else if ((b & 0xF8) == 0xF0) {
            // Cut sequences of four bytes are reported like those of three: never read past the end.
            for (int k = 1; k < 4; ++k) {
                if (byteAt(i + k) == 0)
                    return failure(scheme, k == 1 ? 3 : 4, receiver);
            }
            *out++ = scheme.replacement;
            i += 4;
        } else {
            return failure(scheme, 1, QString(QLatin1String("")));
        }
    }
    return QString::fromLatin1(output.constData(), out - output.constData());
}

QString bxASCIIString(const QString& text)
{
    return transliterateUtf8(text.toUtf8(), Transliteration::Ascii, text);
}

QString bxCOPLATString(const QString& text)
{
    return transliterateUtf8(text.toUtf8(), Transliteration::Coplat, text);
}

bool isAsciiCaseInsensitiveEqualToString(const QString& text, const QString& other)
{
    if (text.isNull() || other.isNull())
        return false;
    return bxASCIIString(text).compare(bxASCIIString(other), Qt::CaseInsensitive) == 0;
}

} // namespace StringUtil
