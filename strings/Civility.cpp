#include "strings/Civility.h"

#include "strings/IntegerValue.h"
#include "strings/NumericTests.h"

namespace StringUtil {

namespace {

constexpr qint64 kMonsieur = 1;

struct CivilityWord
{
    const char* word;
    qint64 code;
};

constexpr CivilityWord kCivilityWords[] = {
    {"M", 1}, {"Mme", 2}, {"Madame", 2}, {"Mle", 3}, {"Mlle", 3}, {"Melle", 3}, {"Mademoiselle", 3},
};

} // namespace

qint64 codeFromMMmeMlle(const QString& text)
{
    for (const CivilityWord& civility : kCivilityWords) {
        if (text.compare(QLatin1StringView(civility.word), Qt::CaseInsensitive) == 0)
            return civility.code;
    }
    if (isStrictNumeric(text)) {
        const qint64 stored = integerValue(text);
        if (stored >= 0 && stored <= 2)
            return stored + 1;
    }
    return kMonsieur;
}

} // namespace StringUtil
