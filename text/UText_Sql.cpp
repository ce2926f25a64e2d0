/*
 * Turns text into SQL literals through StringUtil::sqlString, which this code maps from null to
 * "". On top of it come LIKE and regular-expression escaping, array literals, COPY fields, and a
 * pair for multiline text: exportMultiligne writes line breaks and tabs as escapes, and
 * sqlStringImport reads them back before quoting.
 */
#include "strings/SqlLiteral.h"
#include "text/UText.h"

namespace {

// The characters of a regular expression that are operators unless a backslash comes before them.
constexpr char16_t kRegexOperators[] = u".?*+|^$(){}[]";

QString orEmpty(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString UText::sqlString(const QString& text)
{
    return orEmpty(StringUtil::sqlString(text));
}

QString UText::sqlField(const TextField& field)
{
    return sqlString(field.text());
}

QString UText::sqlTrimField(TextField& field)
{
    return sqlString(trimField(field));
}

QString UText::likeSqlString(const QString& text)
{
    // The backslash is doubled first, so the backslashes added before "%" and "_" are not doubled
    // again.
    return sqlString(text)
        .replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
}

QString UText::regularExpressionSqlString(const QString& text)
{
    QString pattern;
    // Each character gains at most one backslash, so the text can at most double in length. For
    // example, "a.b" becomes "a\.b".
    pattern.reserve(text.size() * 2);
    for (const QChar character : text) {
        if (character == u'\\' || QStringView(kRegexOperators).contains(character))
            pattern += u'\\';
        pattern += character;
    }
    return sqlString(pattern);
}

QString UText::sqlDoubleArray(const QVariantList& numbers)
{
    QStringList values;
    values.reserve(numbers.size());
    for (const QVariant& number : numbers)
        values.append(text::formatText("%f", number.toDouble()));
    // An empty list gives '{}'.
    return QStringLiteral("'{") + values.join(u',') + QStringLiteral("}'");
}

QString UText::sqlStringArray(const QStringList& texts)
{
    QStringList elements;
    elements.reserve(texts.size());
    for (QString element : texts) {
        // As with LIKE, backslashes are escaped before quotes, so that ["a\"b"] becomes {"a\\\"b"}
        // and each element stays inside its own double quotes.
        element.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        elements.append(u'"' + element + u'"');
    }
    return u'\'' + sqlString(u'{' + elements.join(u',') + u'}') + u'\'';
}

QString UText::sqlCopyString(const QString& text)
{
    QString field;
    field.reserve(text.size());
    for (const QChar character : text) {
        // After this switch, no field holds a tab, a line break or a NUL. A backslash is doubled,
        // and a tab turns into five spaces.
        switch (character.unicode()) {
        case u'\\':
            field += QStringLiteral("\\\\");
            break;
        case u'\n':
        case u'\r':
        case u'\u2028':
        case u'\u2029':
            field += u' ';
            break;
        case u'\t':
            field += QStringLiteral("     ");
            break;
        case u'\0':
            break;
        default:
            field += character;
        }
    }
    return field;
}

QString UText::exportMultiligne(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        // Doubled so that a backslash the user typed before an "n" or a "t" ("C:\nouveau") is not read
        // back as a line break or a tab.
        case u'\\':
            line += QStringLiteral("\\\\");
            break;
        case u'\t':
            line += QStringLiteral("\\t");
            break;
        case u'\n':
        case u'\r':
            line += QStringLiteral("\\n");
            break;
        case u'\u2028':
        case u'\u2029':
            line += u' ';
            break;
        case u'\0':
            break;
        default:
            line += character;
        }
    }
    return line;
}

QString UText::sqlStringImport(const QString& text)
{
    QString read;
    read.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        // At the end of the text, next is a null QChar, so a trailing backslash is kept as it is.
        const QChar next = index + 1 < text.size() ? text.at(index + 1) : QChar();
        // This reverses exportMultiligne: "C:\\nouveau" is read back as "C:\nouveau". A "\r" that
        // was exported as "\n" comes back as a line feed, and any other backslash sequence is left
        // untouched.
        if (character == u'\\' && (next == u'n' || next == u't' || next == u'\\')) {
            read += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
            ++index;
        } else {
            read += character;
        }
    }
    return sqlString(read);
}
