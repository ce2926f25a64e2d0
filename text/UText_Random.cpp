/*
 * Draws numbers, letters, printable characters, strings and raw bytes from the system's secure
 * generator. Each string character costs one call to randomBetween, which fills a single 32-bit
 * number. Only randomDataWithLength reports its failures through displayError.
 */
#include "text/UText.h"

#include "base/Console.h"
#include "base/DisplayError.h"
#include "text/SecureRandom.h"

#include <new>

namespace {

// Errors of randomDataWithLength, each a caller's mistake or a failure of the system.
constexpr qint64 kErrorNoRandomLength = 547;          // zero bytes asked for
constexpr qint64 kErrorRandomAllocation = 565;        // the bytes cannot be allocated
constexpr qint64 kErrorRandomGeneratorFailed = 15041; // the system's generator failed

constexpr bool isExcludedCharacter(char character)
{
    switch (character) {
    case '"':
    case '%':
    case '\'':
    case '\\':
    case '^':
    case '`':
    case '|':
        return true;
    default:
        return false;
    }
}

template <char (*draw)()> QString randomText(quint32 length)
{
    QString text;
    text.reserve(length);
    for (quint32 i = 0; i < length; ++i)
        text.append(QLatin1Char(draw()));
    return text;
}

} // namespace

quint32 UText::randomBetween(quint32 low, quint32 high)
{
    quint32 number = 0;
    // On failure the code only logs and still returns a number.
    if (!secureRandom::fill(&number, sizeof number))
        logConsole("### The system's random generator failed");
    // For 'a' to 'z' the range is 26, so the letter is 'a' plus the number modulo 26.
    const quint32 range = high - low + 1;
    // Only the whole 32-bit range wraps to 0: every number is in it.
    return range == 0 ? number : low + number % range;
}

char UText::randomLetter()
{
    return char(randomBetween('a', 'z'));
}

char UText::randomCharacter()
{
    char character;
    // The range '!' to '}' holds 93 characters. Redrawing whenever one of the seven excluded ones
    // comes up leaves 86 that are equally likely.
    do
        character = char(randomBetween('!', '}'));
    while (isExcludedCharacter(character));
    return character;
}

QString UText::randomStringWithLength(quint32 length)
{
    return randomText<&UText::randomCharacter>(length);
}

QString UText::randomStringAZWithLength(quint32 length)
{
    return randomText<&UText::randomLetter>(length);
}

QByteArray UText::randomDataWithLength(quint32 length)
{
    // Zero bytes, an allocation failure and a generator failure all give an empty array, told
    // apart only by their error codes.
    if (length == 0) {
        displayError(kErrorNoRandomLength);
        return QByteArray();
    }
    QByteArray data;
    try {
        data.resize(qsizetype(length));
    } catch (const std::bad_alloc&) {
        displayError(kErrorRandomAllocation);
        return QByteArray();
    }
    if (!secureRandom::fill(data.data(), data.size())) {
        displayError(kErrorRandomGeneratorFailed);
        return QByteArray();
    }
    return data;
}
