#include "text/UText.h"

namespace {

// The plain letter of a lower-case Latin-1 accented vowel or "ç"; the character itself otherwise.
// "kFiltrageTexte" folds the same letters, and their capitals, on the server.
QChar plainLetter(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit >= u'\u00e0' && unit <= u'\u00e5')
        return u'a';
    if (unit == u'\u00e7')
        return u'c';
    if (unit >= u'\u00e8' && unit <= u'\u00eb')
        return u'e';
    if (unit >= u'\u00ec' && unit <= u'\u00ef')
        return u'i';
    if (unit >= u'\u00f2' && unit <= u'\u00f6')
        return u'o';
    if (unit >= u'\u00f9' && unit <= u'\u00fc')
        return u'u';
    return character;
}

// An empty text would be "found" between every two characters.
void replaceNonEmpty(QString& text, const QString& found, const QString& replacement)
{
    if (!found.isEmpty())
        text.replace(found, replacement);
}

} // namespace

QString UText::ilikeAccentParam(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    // Lower-casing may lengthen the text ("İ" gives two units): every character of the lower-cased text
    // is folded, up to its own end.
    QString folded = text.toLower();
    for (QChar& character : folded)
        character = plainLetter(character);
    // Typographic apostrophes search as the plain one, which likeSqlString doubles with the others.
    const QString apostrophe = QStringLiteral("'");
    replaceNonEmpty(folded, localizedString(QStringLiteral("kFiltrageTexte2")), apostrophe);
    replaceNonEmpty(folded, localizedString(QStringLiteral("kFiltrageTexte3")), apostrophe);
    return likeSqlString(folded);
}

QString UText::ilikeAccentString(const QString& expression)
{
    return text::formatText("translate(%@, %@)", expression, localizedString(QStringLiteral("kFiltrageTexte")));
}

QString UText::ilikeAccentString_new(const QString& expression)
{
    return text::formatText("unaccent(%@)", expression);
}
