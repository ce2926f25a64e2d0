#include "strings/TextAssembly.h"

#include "base/DisplayError.h"
#include "base/TextFormat.h"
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
    // Every byte is one character of the basic plane in Mac OS Roman; should the converter be missing,
    // there is no character to repeat either.
    const QString decoded = macRoman::decode(QByteArray(1, character));
    try {
        if (decoded.size() == 1)
            return QString(qsizetype(count), decoded.front());
    } catch (const std::bad_alloc&) {
    }
    displayError(kErrorNoBuffer);
    return QStringLiteral("");
}

QString stringWithArray(const QVariantList& array, const QString& separator, const QString& end)
{
    QString joined = QStringLiteral("");
    for (qsizetype index = 0; index < array.size(); ++index)
        joined += text::formatText(QStringLiteral("%@%@"), array.at(index), index + 1 < array.size() ? separator : end);
    return joined;
}

QString arrayToString(const QList<QVariantList>& rows, const QString& fieldSep, const QString& lineSep)
{
    QString joined = QStringLiteral("");
    for (const QVariantList& row : rows) {
        for (qsizetype index = 0; index < row.size(); ++index) {
            if (index > 0)
                joined += fieldSep;
            joined += text::FormatArgument(row.at(index)).description();
        }
        joined += lineSep;
    }
    return joined;
}

} // namespace StringUtil
