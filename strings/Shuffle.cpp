/*
 * Reorders the units of a text along a walk of coprime steps, and undoes that reorder. Both
 * directions share one routine and differ only in which side of the copy the walk position
 * indexes.
 */
#include "strings/Shuffle.h"

#include "base/Rounding.h"

namespace StringUtil {

namespace {

enum class Direction
{
    Shake,
    Unshake
};

QString shuffled(const QString& text, Direction direction)
{
    QString output = text;
    const qsizetype n = text.size();
    if (n == 0)
        return output;
    output.detach();
    const qint64 step = rounding::coprimeStep(n);
    const QChar* in = text.constData();
    QChar* out = output.data();
    // The walk advances before each use, so the first position taken is (1 + step) mod n; for n =
    // 1 every position is 0 and the text comes back unchanged.
    qint64 p = 1;
    for (qsizetype i = 0; i < n; ++i) {
        p = (p + step) % n;
        // Shake reads at the walk position and Unshake writes there. The same walk thus gives
        // inverse permutations.
        if (direction == Direction::Shake)
            out[i] = in[p];
        else
            out[p] = in[i];
    }
    return output;
}

} // namespace

QString shakeString(const QString& text)
{
    return shuffled(text, Direction::Shake);
}

QString unshakeString(const QString& text)
{
    return shuffled(text, Direction::Unshake);
}

} // namespace StringUtil
