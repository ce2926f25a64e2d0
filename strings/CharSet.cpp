#include "strings/CharSet.h"

#include <algorithm>

#include <unicode/uniset.h>
#include <unicode/unistr.h>

CharSet CharSet::fromCharacters(QStringView characters)
{
    CharSet set;
    set.insertCharacters(characters);
    return set;
}

CharSet CharSet::fromRange(char16_t first, char16_t last)
{
    CharSet set;
    set.insertRange(first, last);
    return set;
}

CharSet CharSet::fromPattern(QStringView pattern, bool* ok)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet unicodeSet(
        icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size())), status);
    if (ok)
        *ok = U_SUCCESS(status);
    CharSet set;
    if (U_FAILURE(status))
        return set;
    for (int32_t range = 0; range < unicodeSet.getRangeCount(); ++range) {
        const UChar32 first = unicodeSet.getRangeStart(range);
        if (first > 0xFFFF)
            break;
        set.insertRange(char16_t(first), char16_t(std::min<UChar32>(unicodeSet.getRangeEnd(range), 0xFFFF)));
    }
    return set;
}

void CharSet::insertRange(char16_t first, char16_t last)
{
    for (unsigned unit = first; unit <= last; ++unit)
        insert(char16_t(unit));
}

void CharSet::insertCharacters(QStringView characters)
{
    for (const QChar character : characters)
        insert(character.unicode());
}

CharSet CharSet::inverted() const
{
    CharSet set;
    for (std::size_t word = 0; word < _bits.size(); ++word)
        set._bits[word] = ~_bits[word];
    return set;
}

const CharSet& CharSet::whitespaces()
{
    static const CharSet set = fromPattern(u"[[:Zs:]\\u0009]");
    return set;
}

const CharSet& CharSet::whitespacesAndNewlines()
{
    static const CharSet set = fromPattern(u"[[:Zs:][:Zl:][:Zp:]\\u0009-\\u000D\\u0085]");
    return set;
}

const CharSet& CharSet::decimalDigits()
{
    static const CharSet set = fromPattern(u"[:Nd:]");
    return set;
}

const CharSet& CharSet::bvSpecialWhitespaceCharacterSet()
{
    static const CharSet set = fromPattern(u"[\\u00A0\\u2000-\\u200B\\u202F\\u205F\\u3000]");
    return set;
}
