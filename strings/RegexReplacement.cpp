#include "strings/RegexReplacement.h"

#include "base/TextFormat.h"

#include <unicode/regex.h>

#include <limits>
#include <memory>

namespace StringUtil {

namespace {

// ICU counts this limit in blocks of ten thousand engine steps, for each search on its own: about two
// seconds of work, twice what a linear match along a 50 MB line needs, while a pattern that backtracks
// from every position of a long line gives up instead of running for hours.
constexpr int32_t kMatchTimeLimit = 20'000;

icu::UnicodeString aliasOf(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString failure(QString* error, UErrorCode status, const UParseError* parseError = nullptr)
{
    if (error) {
        *error = QString::fromLatin1(u_errorName(status));
        if (parseError && parseError->offset >= 0)
            *error += QStringLiteral(" at offset %1 of the pattern").arg(parseError->offset);
    }
    return QString();
}

// The template applied to one match: "\x" is x, "$" and digits a group (as many digits as still
// name a group, no text for a group beyond the last), any other "$" itself.
void appendExpansion(QString& out, QStringView replacementTemplate, const icu::RegexMatcher& matcher, QStringView text,
                     UErrorCode& status)
{
    const int32_t groups = matcher.groupCount();
    const qsizetype size = replacementTemplate.size();
    const auto digitAt = [&](qsizetype i) {
        return i < size && replacementTemplate[i] >= u'0' && replacementTemplate[i] <= u'9'
                   ? replacementTemplate[i].unicode() - u'0'
                   : -1;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = replacementTemplate[i];
        if (c == u'\\' && i + 1 < size) {
            out.append(replacementTemplate[++i]);
        } else if (c == u'$' && digitAt(i + 1) >= 0) {
            int32_t group = digitAt(++i);
            while (digitAt(i + 1) >= 0 && group * 10 + digitAt(i + 1) <= groups)
                group = group * 10 + digitAt(++i);
            if (group > groups)
                continue;
            const int32_t start = matcher.start(group, status);
            const int32_t end = matcher.end(group, status);
            if (U_FAILURE(status))
                return;
            if (start >= 0)
                out.append(text.sliced(start, end - start));
        } else {
            out.append(c);
        }
    }
}

QString replaceAll(const QString& text, const QString& pattern, const QString& replacementTemplate, QString* error)
{
    if (error)
        *error = QString();
    if (text.isNull())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    // ICU indexes texts with 32-bit integers.
    if (text.size() > std::numeric_limits<int32_t>::max() || pattern.size() > std::numeric_limits<int32_t>::max())
        return failure(error, U_INDEX_OUTOFBOUNDS_ERROR);
    UParseError parseError{};
    const std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(aliasOf(pattern), UREGEX_CASE_INSENSITIVE, parseError, status));
    if (U_FAILURE(status))
        return failure(error, status, &parseError);
    const icu::UnicodeString input = aliasOf(text);
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_SUCCESS(status))
        matcher->setTimeLimit(kMatchTimeLimit, status);
    if (U_FAILURE(status))
        return failure(error, status);

    QString replaced(QLatin1String(""));
    int32_t copiedUpTo = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        replaced.append(QStringView(text).sliced(copiedUpTo, start - copiedUpTo));
        appendExpansion(replaced, replacementTemplate, *matcher, text, status);
        copiedUpTo = matcher->end(status);
    }
    if (U_FAILURE(status))
        return failure(error, status);
    replaced.append(QStringView(text).sliced(copiedUpTo));
    return replaced;
}

QString escaped(const QString& text)
{
    QString quoted = text;
    // The backslash first, so that the escapes added after it are not doubled.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    for (const QChar metacharacter : QStringView(u"*?+[(){}^$|."))
        quoted.replace(metacharacter, QString(u'\\') + metacharacter);
    return quoted;
}

// Unlike quoteRegex, a single character is escaped too: a quoted "(" or "." must match itself.
QString quotedIf(bool quote, const QString& text)
{
    return quote ? escaped(text) : text;
}

} // namespace

QString quoteRegex(const QString& text)
{
    return text.size() < 2 ? text : escaped(text);
}

QString replaceBetween(const QString& text, const QString& start, const QString& end, const QString& replacement,
                       bool quote, QString* error)
{
    const QString s = quotedIf(quote, start);
    const QString e = quotedIf(quote, end);
    return replaceAll(text, text::formatText(QStringLiteral("%@.*%@"), s, e),
                      text::formatText(QStringLiteral("%@%@%@"), s, replacement, e), error);
}

QString replaceXMLRecord(const QString& text, const QString& tag, const QString& value, bool quote, QString* error)
{
    const QString t = quotedIf(quote, tag);
    return replaceAll(text, text::formatText(QStringLiteral("(<%@(>|( .*>))).*(</%@>)"), t, t),
                      text::formatText(QStringLiteral("$1%@$4"), quotedIf(quote, value)), error);
}

QString deleteXMLRecord(const QString& text, const QString& tag, bool quote, QString* error)
{
    const QString t = quotedIf(quote, tag);
    return replaceAll(text, text::formatText(QStringLiteral("<%@(>|( .*>)).*</%@>\n"), t, t), QStringLiteral(""),
                      error);
}

} // namespace StringUtil
