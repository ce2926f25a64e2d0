#include "identifiers/Email.h"

#include <unicode/regex.h>

#include <limits>
#include <memory>

namespace StringUtil {

namespace {

// Both parts of the pattern take a run of letters in many ways, so a long text that fails may keep the
// engine backtracking for hours. The limit (blocks of ten thousand engine steps, a fraction of a
// second) is a few times what the worst text of an address's legal length (254 characters) needs;
// past it the text counts as not matching.
constexpr int32_t kMatchTimeLimit = 1'000;

// Null when the pattern does not compile.
const icu::RegexPattern* addressPattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString(
                u"^[a-zA-Z0-9_-]+((\\.)?[a-zA-Z0-9_-])*@[a-zA-Z0-9_-]+((\\.)?[a-zA-Z0-9_-])*\\.[a-zA-Z]{2,6}$"),
            UREGEX_CASE_INSENSITIVE, parseError, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

qint64 matchCount(const QString& text)
{
    const icu::RegexPattern* pattern = addressPattern();
    if (!pattern || text.size() > std::numeric_limits<int32_t>::max())
        return 0;
    const icu::UnicodeString input(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return 0;
    matcher->setTimeLimit(kMatchTimeLimit, status);
    qint64 count = 0;
    while (matcher->find(status) && U_SUCCESS(status))
        ++count;
    return U_SUCCESS(status) ? count : 0;
}

} // namespace

bool checkEmail(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (!text.contains(u'@') || text.contains(u' '))
        return false;
    return matchCount(text) == 1;
}

} // namespace StringUtil
