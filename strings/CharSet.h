#pragma once

#include <QChar>
#include <QStringView>

#include <array>

// A set of UTF-16 units: one bit for each of the 65,536 values, so that membership is a single bit
// test whatever the size of the set. Characters beyond the basic plane are seen unit by unit, as
// their two surrogates.
class CharSet
{
public:
    CharSet() = default;

    static CharSet fromCharacters(QStringView characters);
    // Every unit from first to last, both included; empty when last is below first.
    static CharSet fromRange(char16_t first, char16_t last);
    // An ICU set pattern such as "[[:Zs:]\t]" or "[a-z0-9]"; its code points beyond the basic plane
    // and its strings are left out. An invalid pattern gives the empty set, and false in ok.
    static CharSet fromPattern(QStringView pattern, bool* ok = nullptr);

    bool contains(char16_t unit) const { return (_bits[unit >> 6] >> (unit & 63)) & 1; }
    bool contains(QChar character) const { return contains(character.unicode()); }

    void insert(char16_t unit) { _bits[unit >> 6] |= quint64(1) << (unit & 63); }
    void insertRange(char16_t first, char16_t last);
    void insertCharacters(QStringView characters);
    CharSet inverted() const;

    bool operator==(const CharSet& other) const = default;

    // The platform's sets, built on first use and kept for the life of the process.
    // Unicode category Zs and the tab.
    static const CharSet& whitespaces();
    // The white space, the line and paragraph separators, U+000A to U+000D and U+0085.
    static const CharSet& whitespacesAndNewlines();
    // Unicode category Nd.
    static const CharSet& decimalDigits();
    // The spaces that a formatted number or a typed text may hold besides the plain space: U+00A0,
    // U+2000 to U+200B, U+202F, U+205F and U+3000.
    static const CharSet& bvSpecialWhitespaceCharacterSet();

private:
    std::array<quint64, 65536 / 64> _bits{};
};
