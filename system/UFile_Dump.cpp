#include "base/Console.h"
#include "base/DisplayError.h"
#include "system/FileReplacement.h"
#include "system/UFile.h"

#include <QFile>
#include <array>
#include <new>

namespace {

// Error numbers of the scrambled dump files. 16460 and 16461 are the caller's mistake (no dump at all);
// 16458 and 16459 would mean a fault of the transform itself.
constexpr qint64 kErrorUnreadableDump = 16454;      // dump file missing, unreadable or empty
constexpr qint64 kErrorDumpTransform = 16455;       // the file's data could not be transformed
constexpr qint64 kErrorUnwritableDump = 16456;      // the transformed data could not be written back
constexpr qint64 kErrorTransform = 16457;           // the core transform failed
constexpr qint64 kErrorVerifyingUnscramble = 16458; // the verifying unscramble failed
constexpr qint64 kErrorVerifyMismatch = 16459;      // the verifying unscramble gave other bytes back
constexpr qint64 kErrorEmptyDump = 16460;           // no data to transform
constexpr qint64 kErrorMarkerOnly = 16461;          // data to unscramble not longer than the marker

const QByteArray kMarker = QByteArrayLiteral("pg_dump090305");

// The scrambling key. Every scrambled file ever written depends on these four values: never change
// them, or those files can no longer be read back.
constexpr std::array<qint32, 3> kMultipliers = {7919, -5471, 104729};
constexpr qint32 kShift = 0x5B;

// The first 2000 bytes each get an amount of their own; after them, one byte in 734 gets the shift.
constexpr qsizetype kKeyedPrefix = 2000;
constexpr qsizetype kShiftPeriod = 734;
constexpr qsizetype kShiftPhase = 3;
constexpr qsizetype kFirstShifted =
    (kKeyedPrefix - kShiftPhase + kShiftPeriod - 1) / kShiftPeriod * kShiftPeriod + kShiftPhase;
static_assert(kFirstShifted == 2205);

// Files above this size are left unscrambled: the whole file is held in memory, and twice while verifying.
constexpr qint64 kLargestScrambledFile = 500'000'000;

void setIfGiven(bool* flag, bool value)
{
    if (flag)
        *flag = value;
}

// Signed 32-bit arithmetic, the remainder taking the sign of the product: stored files depend on it.
qint32 keyedAmount(qsizetype position)
{
    return (static_cast<qint32>(position) + 1) * kMultipliers[position % 3] % 256;
}

// direction is 1 to scramble, -1 to unscramble; bytes wrap modulo 256.
void applyKey(QByteArray& data, qint32 direction)
{
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    const qsizetype size = data.size();
    for (qsizetype i = 0; i < std::min(size, kKeyedPrefix); ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] + direction * keyedAmount(i));
    for (qsizetype i = kFirstShifted; i < size; i += kShiftPeriod)
        bytes[i] = static_cast<unsigned char>(bytes[i] + direction * kShift);
}

} // namespace

QByteArray* UFile::checkDamaged(QByteArray& data, bool detailed, bool* write)
{
    setIfGiven(write, true);
    if (data.isEmpty()) {
        displayError(kErrorEmptyDump);
        return nullptr;
    }
    if (!detailed) {
        if (data.size() <= kMarker.size()) {
            displayError(kErrorMarkerOnly);
            return nullptr;
        }
        if (!data.startsWith(kMarker)) {
            setIfGiven(write, false);
            return &data;
        }
        data.remove(0, kMarker.size());
    }
    applyKey(data, detailed ? 1 : -1);
    if (detailed)
        data.prepend(kMarker);
    return &data;
}

QByteArray* UFile::checkDamaged(QByteArray& data, bool detailed, bool verify, bool* write)
{
    const bool verifying = detailed && verify;
    // Shared until the transform writes into data, which then takes its own copy.
    const QByteArray original = verifying ? data : QByteArray();
    QByteArray* result = checkDamaged(data, detailed, write);
    if (!result) {
        displayError(kErrorTransform);
        return nullptr;
    }
    if (verifying) {
        QByteArray unscrambled = *result;
        bool changed = false;
        if (!checkDamaged(unscrambled, false, &changed)) {
            displayError(kErrorVerifyingUnscramble);
            return nullptr;
        }
        if (unscrambled != original) {
            displayError(kErrorVerifyMismatch);
            return nullptr;
        }
    }
    return result;
}

bool UFile::checkDamagedPath(const QString& path, bool detailed, bool verify)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logConsole("### cannot read the dump file %@: %@", path, file.errorString());
        displayError(kErrorUnreadableDump);
        return false;
    }
    const qint64 size = file.size();
    if (size == 0) {
        logConsole("### the dump file %@ is empty", path);
        displayError(kErrorUnreadableDump);
        return false;
    }
    if (detailed && size > kLargestScrambledFile) {
        logConsole("*** the dump file %@ holds %lld bytes: too large to scramble, left as it is", path, size);
        return true;
    }
    QByteArray data;
    try {
        data = file.readAll();
    } catch (const std::bad_alloc&) {
        logConsole("### no memory to read the dump file %@ (%lld bytes)", path, size);
        displayError(kErrorUnreadableDump);
        return false;
    }
    if (data.size() != size) {
        logConsole("### cannot read the dump file %@: %@", path, file.errorString());
        displayError(kErrorUnreadableDump);
        return false;
    }
    file.close();

    bool changed = false;
    if (!checkDamaged(data, detailed, verify, &changed)) {
        displayError(kErrorDumpTransform);
        return false;
    }
    if (!changed)
        return true;
    QString why;
    if (!fileReplacement::writeReplacing(path, data, &why)) {
        logConsole("### cannot write the dump file %@: %@", path, why);
        displayError(kErrorUnwritableDump);
        return false;
    }
    return true;
}
