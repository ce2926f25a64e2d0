#include "strings/CharSetDeletion.h"

namespace StringUtil {

namespace {

// One pass that copies what stays: removing characters one by one would move the rest of the text
// each time.
QString keepingMembership(const QString& text, const CharSet& set, bool membersStay)
{
    if (text.isNull())
        return QString();
    QString kept(text.size(), Qt::Uninitialized);
    QChar* end = kept.data();
    for (const QChar character : text) {
        if (set.contains(character) == membersStay)
            *end++ = character;
    }
    kept.truncate(end - kept.constData());
    return kept;
}

} // namespace

QString deleteInCharSet(const QString& text, const CharSet& set)
{
    return keepingMembership(text, set, false);
}

QString delFirstLastCharIfInCharSet(const QString& text, const CharSet& set)
{
    // Whole units are compared: a bullet U+2022 shares its low byte with '"' and is no quote.
    if (text.size() < 2 || text.front() != text.back() || !set.contains(text.front()))
        return text;
    return text.mid(1, text.size() - 2);
}

} // namespace StringUtil
