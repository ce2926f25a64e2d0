#include "strings/MutableReplacement.h"

#include <algorithm>

namespace BVAdditions {

quint64 replaceOccurrencesOfCharacterSet(QString& text, const CharSet& set, const QString& replacement, TextRange range)
{
    if (range.location == TextRange::kNotFound || range.length <= 0)
        return 0;
    // The range is cut to the text.
    qint64 begin = range.location;
    qint64 length = range.length;
    if (begin < 0) {
        length += begin;
        begin = 0;
    }
    if (length <= 0 || begin >= text.size())
        return 0;
    const qsizetype end = length >= text.size() - begin ? text.size() : begin + length;
    const QStringView within = QStringView(text).mid(begin, end - begin);
    const auto replaced =
        std::count_if(within.begin(), within.end(), [&](QChar character) { return set.contains(character); });
    if (replaced == 0)
        return 0;
    // Built anew in one pass: replacing character by character in place would move the rest of the
    // text at every replacement, quadratic on a long text.
    QString changed;
    changed.reserve(text.size() + replaced * (replacement.size() - 1));
    changed.append(QStringView(text).first(begin));
    for (const QChar character : within) {
        if (set.contains(character))
            changed.append(replacement);
        else
            changed.append(character);
    }
    changed.append(QStringView(text).sliced(end));
    text = std::move(changed);
    return quint64(replaced);
}

quint64 replaceOccurrencesOfCharacterSet(QString& text, const CharSet& set, const QString& replacement)
{
    return replaceOccurrencesOfCharacterSet(text, set, replacement, TextRange{0, text.size()});
}

} // namespace BVAdditions
