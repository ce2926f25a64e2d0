#include "text/UText.h"

#include "base/DisplayError.h"

#include <new>

namespace {

constexpr qint64 kErrorShiftAllocation = 15672;   // compress2: no room for the shifted copy
constexpr qint64 kErrorUnshiftAllocation = 15673; // decompress2: no room for the restored copy

// Each unit moves by (i mod 4) + (n mod 8) + 31; direction +1 disguises, -1 restores. The arithmetic
// is on 16-bit units, so it wraps around and the two directions undo each other for every text.
QString shifted(const QString& text, int direction, qint64 allocationError)
{
    if (text.isEmpty())
        return QStringLiteral("");
    QString result;
    try {
        result.resize(text.size());
    } catch (const std::bad_alloc&) {
        displayError(allocationError);
        return QStringLiteral("");
    }
    const qsizetype lengthShift = text.size() % 8 + 31;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto amount = char16_t(i % 4 + lengthShift);
        result[i] = QChar(char16_t(text.at(i).unicode() + direction * amount));
    }
    return result;
}

} // namespace

QString UText::compress2(const QString& text)
{
    return shifted(text, 1, kErrorShiftAllocation);
}

QString UText::decompress2(const QString& text)
{
    return shifted(text, -1, kErrorUnshiftAllocation);
}
