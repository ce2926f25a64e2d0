#include "strings/CharSetDeletion.h"

#include "strings/EndOfRun.h"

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

QString deleteNotInCharSet(const QString& text, const CharSet& set)
{
    return keepingMembership(text, set, true);
}

QString deleteNonStrictNumericChar(const QString& text)
{
    static const CharSet asciiDigits = CharSet::fromRange(u'0', u'9');
    return deleteNotInCharSet(text, asciiDigits);
}

QString deleteNonNumericChar(const QString& text)
{
    return deleteNotInCharSet(text, CharSet::decimalDigits());
}

QString delFirstLastCharIfInCharSet(const QString& text, const CharSet& set)
{
    // Whole units are compared: a bullet U+2022 shares its low byte with '"' and is no quote.
    if (text.size() < 2 || text.front() != text.back() || !set.contains(text.front()))
        return text;
    return text.mid(1, text.size() - 2);
}

QString delFirstCharIfInCharSet(const QString& text, const CharSet& set)
{
    const qsizetype start = endOfRun(text, set, 0);
    return start == 0 ? text : text.mid(start);
}

} // namespace StringUtil
