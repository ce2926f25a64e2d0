/*
 * Splits a text at each occurrence of a separator text, trims each piece of white space with
 * trimmedOf, and keeps only the pieces left non-empty; the set form is built from that same list.
 */
#include "strings/SeparatedPieces.h"

#include "strings/TrimAndTruncate.h"

namespace StringUtil {

QStringList toArrayWithSeparator(const QString& text, const QString& separator)
{
    // QString::split with an empty separator would break between every character, so an empty
    // separator leaves the whole text as its one piece instead.
    const QStringList pieces = separator.isEmpty() ? QStringList{text} : text.split(separator);
    QStringList kept;
    for (const QString& piece : pieces) {
        QString trimmed = trimmedOf(piece, CharSet::whitespaces());
        if (!trimmed.isEmpty())
            kept.append(std::move(trimmed));
    }
    return kept;
}

QSet<QString> toSetWithSeparator(const QString& text, const QString& separator)
{
    const QStringList pieces = toArrayWithSeparator(text, separator);
    // Duplicates are folded only after trimming, so "a , a" gives a set of one element.
    return QSet<QString>(pieces.cbegin(), pieces.cend());
}

} // namespace StringUtil
