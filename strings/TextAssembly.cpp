#include "strings/TextAssembly.h"

#include "base/DisplayError.h"
#include "system/MacRoman.h"

#include <new>

namespace StringUtil {

namespace {

// The memory for a text of repeated characters could not be had: a count beyond what the machine
// holds, the caller's mistake.
constexpr qint64 kErrorNoBuffer = 945;

} // namespace

QString stringWithChar(char character, qint64 count)
{
    if (count <= 0)
        return QStringLiteral("");
    // Every byte has a character in Mac OS Roman, all in the basic plane.
    const QString decoded = macRoman::decode(QByteArray(1, character));
    try {
        if (decoded.size() == 1)
            return QString(qsizetype(count), decoded.front());
    } catch (const std::bad_alloc&) {
    }
    displayError(kErrorNoBuffer);
    return QStringLiteral("");
}

} // namespace StringUtil
