#include "strings/StreetNumber.h"

#include "strings/CharSet.h"
#include "strings/CharSetSearch.h"
#include "strings/EndOfRun.h"
#include "strings/NumericTests.h"
#include "strings/OutReference.h"
#include "strings/TrimAndTruncate.h"

namespace StringUtil {

namespace {

const CharSet& numberEnds()
{
    static const CharSet set = CharSet::fromCharacters(u" ,;");
    return set;
}

struct Suffix
{
    const char* spelling;
    const char* letter;
};

// Words before letters, so that "bis" is not read as its "b"; "quater" before "ter", which it holds.
constexpr Suffix kSuffixes[] = {
    {"bis", "B"}, {"quater", "Q"}, {"ter", "T"}, {"quinquies", "C"}, {"b", "B"},
    {"t", "T"},   {"q", "Q"},      {"C", "C"},   {"A", "A"},         {"D", "D"},
};

// The suffixes a street number may carry right after its digits, the first that begins there deciding.
constexpr const char* kAttachedSuffixes[] = {"Bis", "Ter", "Quater", "B", "T", "Q"};

// Where a number whose digits end at from ends, when a suffix and a separator follow; -1 otherwise.
// Only the suffix that begins at from is looked at, so a walk over a long line stays linear.
qsizetype endAfterSuffix(const QString& text, qsizetype from)
{
    const QStringView rest = QStringView(text).sliced(from);
    for (const char* spelling : kAttachedSuffixes) {
        const QLatin1StringView suffix(spelling);
        if (rest.startsWith(suffix, Qt::CaseInsensitive)) {
            const qsizetype after = from + suffix.size();
            return after < text.size() && numberEnds().contains(text.at(after)) ? after : -1;
        }
    }
    return -1;
}

} // namespace

void addressToNum(const QString& text, QString* num, QString* street)
{
    const QString trimmed = trimmedOf(text, CharSet::whitespaces());
    if (trimmed.isEmpty() || trimmed.front() < u'0' || trimmed.front() > u'9') {
        setOut(num, QString());
        setOut(street, text);
        return;
    }
    qsizetype end = firstCharInCharSet(trimmed, numberEnds());
    if (end < 0)
        end = trimmed.size();
    setOut(num, trimmed.first(end));
    setOut(street, trimmedOf(trimmed.sliced(end), numberEnds()));
}

void explodeNum(const QString& text, QString* num, QString* btqc)
{
    setOut(num, text);
    setOut(btqc, QString());
    if (isStrictNumeric(text))
        return;
    for (const Suffix& suffix : kSuffixes) {
        const qsizetype at = text.indexOf(QLatin1StringView(suffix.spelling), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            setOut(num, text.first(at));
            setOut(btqc, QString::fromLatin1(suffix.letter));
            return;
        }
    }
}

bool numVoieDebut(const QString& text, qint64* debut, qint64* fin)
{
    setOut(debut, -1);
    setOut(fin, -1);
    const CharSet& digits = CharSet::decimalDigits();
    const qsizetype length = text.size();
    qsizetype index = 0;
    while (index < length) {
        if (!digits.contains(text.at(index)) || index == length - 1) {
            ++index;
            continue;
        }
        const qsizetype afterDigits = endOfRun(text, digits, index + 1);
        if (afterDigits == length)
            return false;
        const qsizetype end =
            numberEnds().contains(text.at(afterDigits)) ? afterDigits : endAfterSuffix(text, afterDigits);
        if (end >= 0) {
            setOut(debut, index);
            setOut(fin, end);
            return true;
        }
        index = afterDigits;
    }
    return false;
}

} // namespace StringUtil
