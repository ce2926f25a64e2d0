#include "text/RtfReader.h"

#include <QByteArrayView>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <unicode/ucnv.h>

namespace rtfReader {

namespace {

// Destinations whose text is not part of the document's body. Sorted, for a binary search.
constexpr std::string_view kSkippedDestinations[] = {
    "annotation", "atnid",      "author",    "bkmkend",    "bkmkstart", "colortbl",     "comment",
    "company",    "creatim",    "datastore", "doccomm",    "fldinst",   "filetbl",      "fonttbl",
    "footer",     "footerf",    "footerl",   "footerr",    "footnote",  "generator",    "header",
    "headerf",    "headerl",    "headerr",   "info",       "keywords",  "latentstyles", "listoverridetable",
    "listtable",  "nonshppict", "object",    "operator",   "pict",      "printim",      "private",
    "revtbl",     "revtim",     "rsidtbl",   "stylesheet", "subject",   "template",     "themedata",
    "title",      "xmlnstbl",
};

struct Replacement
{
    std::string_view word;
    char16_t character;
};

// Control words that stand for a character. Sorted by word.
constexpr Replacement kCharacterWords[] = {
    {"bullet", u'\u2022'}, {"cell", u'\t'},        {"emdash", u'\u2014'},    {"emspace", u'\u2003'},
    {"endash", u'\u2013'}, {"enspace", u'\u2002'}, {"ldblquote", u'\u201C'}, {"line", u'\n'},
    {"lquote", u'\u2018'}, {"ltrmark", u'\u200E'}, {"nestcell", u'\t'},      {"nestrow", u'\n'},
    {"page", u'\n'},       {"par", u'\n'},         {"qmspace", u'\u2005'},   {"rdblquote", u'\u201D'},
    {"row", u'\n'},        {"rquote", u'\u2019'},  {"rtlmark", u'\u200F'},   {"sect", u'\n'},
    {"tab", u'\t'},        {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},
};

bool isSkippedDestination(std::string_view word)
{
    return std::binary_search(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word);
}

const Replacement* characterWord(std::string_view word)
{
    const auto found =
        std::lower_bound(std::begin(kCharacterWords), std::end(kCharacterWords), word,
                         [](const Replacement& entry, std::string_view key) { return entry.word < key; });
    return found != std::end(kCharacterWords) && found->word == word ? found : nullptr;
}

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// The converter of a Windows or DOS code page; nothing when ICU does not know it.
Converter codePageConverter(qint64 codePage)
{
    // Code page 10000 is the Macintosh's; ICU names it "macintosh".
    const QByteArray name = codePage == 10000 ? QByteArray("macintosh") : "cp" + QByteArray::number(codePage);
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.constData(), &status));
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

constexpr qint64 kLargestParameter = 9999999999;

struct Group
{
    bool skipped = false;
    // How many characters stand in for each "\uN" in this group, for readers without Unicode.
    qint64 unicodeFallbackLength = 1;
};

// A control word or symbol as read: the word's letters (a symbol is its one character), and its
// numeric parameter when it has one.
struct Control
{
    std::string_view word;
    std::optional<qint64> parameter;
};

class Reader
{
public:
    explicit Reader(const QByteArray& data) : _data(data) { _converter = codePageConverter(1252); }

    std::optional<QString> read();

private:
    bool atEnd() const { return _position >= _data.size(); }
    char peek() const { return _data.at(_position); }

    Control readControl();
    void handleControl(const Control& control);
    void handleByte(char byte);
    void appendCharacter(char16_t character);
    void flushBytes();
    // A character or escape that stands in for the last "\uN": consumed when one is still owed.
    bool skipFallback();

    Group& group() { return _groups.back(); }

    QByteArrayView _data;
    qsizetype _position = 0;
    std::vector<Group> _groups;
    Converter _converter;
    QByteArray _pendingBytes; // bytes of the code page not yet decoded: a character may take several
    QString _text;
    qint64 _fallbackOwed = 0;
    bool _nextIsIgnorable = false; // "\*": the destination that follows is skipped
};

std::optional<QString> Reader::read()
{
    while (!atEnd()) {
        const char byte = _data.at(_position++);
        switch (byte) {
        case '{':
            if (_groups.size() >= size_t(kMaxDepth))
                return std::nullopt;
            _groups.push_back(_groups.empty() ? Group() : group());
            _fallbackOwed = 0;
            break;
        case '}':
            if (_groups.empty())
                break;
            _groups.pop_back();
            _fallbackOwed = 0;
            if (_groups.empty()) {
                flushBytes();
                return _text;
            }
            break;
        case '\\':
            handleControl(readControl());
            break;
        case '\r':
        case '\n':
            break;
        default:
            // Only white space comes before the document's opening brace.
            if (!_groups.empty() && !skipFallback())
                handleByte(byte);
        }
    }
    flushBytes();
    return _text;
}

Control Reader::readControl()
{
    if (atEnd())
        return {};
    const qsizetype start = _position;
    if (!std::isalpha(static_cast<unsigned char>(peek()))) {
        ++_position;
        return {std::string_view(_data.data() + start, 1), std::nullopt};
    }
    // A word has at most 32 letters and its parameter 10 digits; longer runs are read whole, so that
    // they never become text, and give an unknown word and a parameter held at its bound.
    while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek())))
        ++_position;
    Control control{std::string_view(_data.data() + start, size_t(_position - start)), std::nullopt};
    const bool negative = !atEnd() && peek() == '-';
    if (negative)
        ++_position;
    const qsizetype digitsStart = _position;
    qint64 value = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek())))
        value = std::min<qint64>(value * 10 + (_data.at(_position++) - '0'), kLargestParameter);
    if (_position > digitsStart)
        control.parameter = negative ? -value : value;
    if (!atEnd() && peek() == ' ')
        ++_position;
    return control;
}

void Reader::handleControl(const Control& control)
{
    if (_groups.empty() || control.word.empty())
        return;
    const std::string_view word = control.word;
    if (word == "*") {
        _nextIsIgnorable = true;
        return;
    }
    const bool ignorable = std::exchange(_nextIsIgnorable, false);
    if (word == "bin") {
        // Binary data of the given length follows; it is never text.
        const qint64 length = std::max<qint64>(control.parameter.value_or(0), 0);
        _position += std::min<qint64>(length, _data.size() - _position);
        return;
    }
    if (ignorable || isSkippedDestination(word)) {
        group().skipped = true;
        return;
    }
    if (word == "'") {
        const QByteArray hex = _data.sliced(_position, std::min<qsizetype>(2, _data.size() - _position)).toByteArray();
        _position += hex.size();
        bool valid = false;
        const int value = hex.toInt(&valid, 16);
        if (!skipFallback() && valid && hex.size() == 2)
            handleByte(char(value));
        return;
    }
    if (skipFallback())
        return;
    if (word == "uc") {
        group().unicodeFallbackLength = std::max<qint64>(control.parameter.value_or(1), 0);
    } else if (word == "u") {
        const qint64 value = control.parameter.value_or(0);
        appendCharacter(char16_t(value < 0 ? value + 65536 : value));
        _fallbackOwed = group().unicodeFallbackLength;
    } else if (word == "ansicpg" && control.parameter) {
        flushBytes();
        if (Converter converter = codePageConverter(*control.parameter))
            _converter = std::move(converter);
    } else if (word == "mac" || word == "pc" || word == "pca" || word == "ansi") {
        flushBytes();
        const qint64 codePage = word == "mac" ? 10000 : word == "pc" ? 437 : word == "pca" ? 850 : 1252;
        _converter = codePageConverter(codePage);
    } else if (word == "{" || word == "}" || word == "\\") {
        handleByte(word.front());
    } else if (word == "~") {
        appendCharacter(u'\u00A0');
    } else if (word == "_") {
        appendCharacter(u'\u2011');
    } else if (word == "\n" || word == "\r") {
        appendCharacter(u'\n');
    } else if (const Replacement* replacement = characterWord(word)) {
        appendCharacter(replacement->character);
    }
}

bool Reader::skipFallback()
{
    if (_fallbackOwed == 0)
        return false;
    --_fallbackOwed;
    return true;
}

void Reader::handleByte(char byte)
{
    if (group().skipped)
        return;
    if (byte == '\t') {
        appendCharacter(u'\t');
        return;
    }
    // Other control characters are not text in RTF.
    if (static_cast<unsigned char>(byte) < 0x20)
        return;
    _pendingBytes.append(byte);
}

void Reader::appendCharacter(char16_t character)
{
    if (group().skipped)
        return;
    flushBytes();
    _text.append(QChar(character));
}

void Reader::flushBytes()
{
    if (_pendingBytes.isEmpty())
        return;
    if (!_converter) {
        _text.append(QString::fromLatin1(_pendingBytes));
        _pendingBytes.clear();
        return;
    }
    // A byte never gives more than one unit in the code pages a document names; the room for two
    // keeps a converter that does so from failing.
    QString decoded(_pendingBytes.size() * 2, Qt::Uninitialized);
    auto* target = reinterpret_cast<UChar*>(decoded.data());
    const char* source = _pendingBytes.constData();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(_converter.get());
    ucnv_toUnicode(_converter.get(), &target, target + decoded.size(), &source, source + _pendingBytes.size(), nullptr,
                   true, &status);
    if (U_SUCCESS(status)) {
        decoded.truncate(target - reinterpret_cast<const UChar*>(decoded.constData()));
        _text.append(decoded);
    }
    _pendingBytes.clear();
}

} // namespace

bool isRtf(const QByteArray& data)
{
    return QByteArrayView(data).trimmed().startsWith("{\\rtf");
}

std::optional<QString> plainText(const QByteArray& data)
{
    if (!isRtf(data))
        return std::nullopt;
    return Reader(data).read();
}

} // namespace rtfReader
