#include "fuzz/FuzzSupport.h"
#include "strings/ProtectedSplitting.h"

#include <QList>
#include <QStringList>

// The three splitters of fields behind a protect character. Joining the fields back, each one
// protected (opened and closed by a protect character, the protect characters inside doubled), gives
// a text that splits into the same fields; without a protect character, joining with the separator
// gives the text itself.
//
// Input: a byte of flags (bit 0: the rest is raw UTF-16, so NULs and lone surrogates come through),
// then the separator, the protect character and the second protect character (0: none), each a
// Latin-1 byte, then the text.
namespace {

bool isLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == u'\u2028';
}

struct Protects
{
    char16_t first;
    char16_t second;

    bool contains(QChar character) const
    {
        return (first != 0 && character == QChar(first)) || (second != 0 && character == QChar(second));
    }
    char16_t opening() const { return first != 0 ? first : second; }
};

QString protectedField(const QString& field, Protects protects)
{
    QString text(1, QChar(protects.opening()));
    for (const QChar character : field) {
        text += character;
        if (protects.contains(character))
            text += character;
    }
    return text + QChar(protects.opening());
}

// Never null, even when it holds nothing: a null text is nil, which has no fields at all.
QString joined(const QStringList& fields, char16_t separator, Protects protects)
{
    QString text = QStringLiteral("");
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (index > 0)
            text += QChar(separator);
        text += protects.opening() != 0 ? protectedField(fields.at(index), protects) : fields.at(index);
    }
    return text;
}

QString joinedLines(const QList<QStringList>& lines, char16_t separator, Protects protects)
{
    QString text = QStringLiteral("");
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += QLatin1Char('\n');
        text += joined(lines.at(index), separator, protects);
    }
    return text;
}

QString textOf(const uint8_t* data, size_t size, bool rawUtf16)
{
    if (!rawUtf16)
        return fuzz::text(data, size);
    return QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const bool rawUtf16 = data[0] & 1;
    const char16_t separator = data[1];
    const Protects one{data[2], 0};
    const Protects two{data[2], data[3]};
    // Copied so that raw UTF-16 is aligned.
    const QByteArray rest(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const QString text = textOf(reinterpret_cast<const uint8_t*>(rest.constData()), size_t(rest.size()), rawUtf16);

    const QStringList fields = StringUtil::componentsSeparedByChar(text, separator, one.first);
    const QStringList fieldsOfTwo = StringUtil::componentsSeparedByChar(text, separator, two.first, two.second);
    const QList<QStringList> lines = StringUtil::explodeWithSepChar(text, separator, one.first);
    FUZZ_CHECK(!fields.isEmpty() && !fieldsOfTwo.isEmpty() && !lines.isEmpty());

    if (one.first == 0)
        FUZZ_CHECK(joined(fields, separator, one) == text);
    if (!one.contains(QChar(separator))) {
        FUZZ_CHECK(StringUtil::componentsSeparedByChar(joined(fields, separator, one), separator, one.first) == fields);
        // A line break as separator or protect character would end lines in the joined text.
        if (!isLineBreak(separator) && !isLineBreak(one.first))
            FUZZ_CHECK(StringUtil::explodeWithSepChar(joinedLines(lines, separator, one), separator, one.first) ==
                       lines);
    }
    if (!two.contains(QChar(separator))) {
        FUZZ_CHECK(StringUtil::componentsSeparedByChar(joined(fieldsOfTwo, separator, two), separator, two.first,
                                                       two.second) == fieldsOfTwo);
    }
    return 0;
}
