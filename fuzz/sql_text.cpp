#include "fuzz/FuzzSupport.h"
#include "text/UText.h"

#include <QStringList>

// The PostgreSQL texts made from user text. Each escaped text, read back by the rule the server applies
// to it, is the text again (with what a form flattens on purpose); no wildcard or operator is left
// unescaped; a text literal never ends early.
//
// Input: a byte of flags (bit 0: the rest is raw UTF-16, so NULs and lone surrogates come through), a
// byte that separates the elements of an array, then the text.
namespace {

// The text between the apostrophes of a literal, as the server reads it: "''" is one "'". Nil when a
// lone "'" would end the literal early.
QString literalContent(const QString& escaped)
{
    QString content;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped.at(i) == u'\'') {
            if (i + 1 == escaped.size() || escaped.at(i + 1) != u'\'')
                return QString();
            ++i;
        }
        content += escaped.at(i);
    }
    return content.isNull() ? QStringLiteral("") : content;
}

// A pattern with its escapes read: a backslash takes the next character as it is. Nil when a
// character of special is found unescaped, or the pattern ends in a lone backslash.
QString unescapedPattern(const QString& pattern, QStringView special)
{
    QString text = QStringLiteral("");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == u'\\') {
            if (++i == pattern.size())
                return QString();
        } else if (special.contains(pattern.at(i))) {
            return QString();
        }
        text += pattern.at(i);
    }
    return text;
}

// The elements of a quoted array literal whose elements are all quoted, as the server reads them.
QStringList arrayElements(const QString& literal)
{
    const QString content = literalContent(literal.mid(1, literal.size() - 2));
    FUZZ_CHECK(literal.startsWith(u'\'') && literal.endsWith(u'\'') && !content.isNull());
    FUZZ_CHECK(content.startsWith(u'{') && content.endsWith(u'}'));
    QStringList elements;
    qsizetype i = 1;
    while (i < content.size() - 1) {
        FUZZ_CHECK(content.at(i) == u'"');
        QString element = QStringLiteral("");
        for (++i; i < content.size() && content.at(i) != u'"'; ++i) {
            if (content.at(i) == u'\\')
                ++i;
            FUZZ_CHECK(i < content.size());
            element += content.at(i);
        }
        FUZZ_CHECK(i < content.size());
        elements.append(element);
        ++i;
        if (i < content.size() - 1) {
            FUZZ_CHECK(content.at(i) == u',');
            ++i;
        }
    }
    return elements;
}

// A field of COPY's text form read back: a backslash takes the next character as it is (the fields
// made here hold no other escape).
QString copyFieldRead(const QString& field)
{
    FUZZ_CHECK(!field.contains(u'\t') && !field.contains(u'\n') && !field.contains(u'\r'));
    const QString read = unescapedPattern(field, {});
    FUZZ_CHECK(!read.isNull());
    return read;
}

// What a COPY field keeps of a text: no NUL, five spaces for a tab, a space for a line break.
QString flattened(QString text)
{
    return text.remove(QChar(u'\0'))
        .replace(u'\t', QStringLiteral("     "))
        .replace(u'\n', u' ')
        .replace(u'\r', u' ')
        .replace(u'\u2028', u' ')
        .replace(u'\u2029', u' ');
}

// What an exported line keeps of a text: no NUL, a line feed for a carriage return, a space for the
// Unicode separators.
QString exported(QString text)
{
    return text.remove(QChar(u'\0')).replace(u'\r', u'\n').replace(u'\u2028', u' ').replace(u'\u2029', u' ');
}

QString textOf(const uint8_t* data, size_t size, bool rawUtf16)
{
    if (!rawUtf16)
        return fuzz::text(data, size);
    return QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool rawUtf16 = data[0] & 1;
    const QChar separator{char16_t(data[1])};
    // Copied so that raw UTF-16 is aligned.
    const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QString text = textOf(reinterpret_cast<const uint8_t*>(rest.constData()), size_t(rest.size()), rawUtf16);

    FUZZ_CHECK(literalContent(UText::sqlString(text)) == text);
    FUZZ_CHECK(unescapedPattern(literalContent(UText::likeSqlString(text)), u"%_") == text);
    FUZZ_CHECK(unescapedPattern(literalContent(UText::regularExpressionSqlString(text)), u".?*+|^$(){}[]") == text);
    FUZZ_CHECK(!unescapedPattern(literalContent(UText::ilikeAccentParam(text)), u"%_").isNull());

    const QStringList elements = text.split(separator);
    FUZZ_CHECK(arrayElements(UText::sqlStringArray(elements)) == elements);

    FUZZ_CHECK(copyFieldRead(UText::sqlCopyString(text)) == flattened(text));
    const QString line = UText::exportMultiligne(text);
    FUZZ_CHECK(!line.contains(u'\t') && !line.contains(u'\n') && !line.contains(u'\r'));
    FUZZ_CHECK(literalContent(UText::sqlStringImport(line)) == exported(text));

    // The clean-ups: never nil, never longer than asked.
    FUZZ_CHECK(UText::truncateToLength(text, data[1]).size() <=
               qMax<qsizetype>(0, qMin<qsizetype>(text.size(), data[1])));
    FUZZ_CHECK(UText::truncateToExactLength(text, data[1]).size() == data[1]);
    FUZZ_CHECK(UText::trim(text).size() <= text.size() && UText::trimReturn(text).size() <= text.size());
    FUZZ_CHECK(UText::nextChar(text).size() == text.size());
    FUZZ_CHECK(!UText::capitalizedInitialString(text).isNull() && !UText::lowerInitialString(text).isNull());
    QDateTime date;
    FUZZ_CHECK(UText::pgsqlConvertDate(text, &date).isEmpty() != date.isValid());
    UText::pgsqlTimeStamp(text);
    return 0;
}
