/*
 * Table tests of UText's single-string helpers: trimming, nextChar, changing the case of the first
 * character, and cutting or padding to a length. Each helper also gets a null QString, and every
 * result must be non-null. Truncation rows further check that bad input reports an error on the
 * console with a single alert, while good input raises none.
 */
#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

namespace {

struct CleanUp
{
    const char* name;
    // Every helper under test shares this signature, so one table covers them all.
    QString (*operation)(const QString&);
    // nullptr: no text at all.
    const char16_t* text;
    const char16_t* expected;
};

// Per these rows, trim strips spaces, no-break and ideographic spaces at both ends but keeps line
// breaks. trimReturn strips line and paragraph separators too, and trimEnd touches only the end.
// Case helpers work on whole characters, so ß can grow to "SS" and a surrogate pair changes as
// one.
const CleanUp kCleanUps[] = {
    {"TrimBothEnds", UText::trim, u" \t\u00a0a b\u3000 ", u"a b"},
    {"TrimKeepsLineBreaks", UText::trim, u"\na\n", u"\na\n"},
    {"TrimOnlyWhiteSpace", UText::trim, u" \t", u""},
    {"TrimSingleSpace", UText::trim, u" ", u""},
    {"TrimSingleTabKept", UText::trim, u"\t", u"\t"},
    {"TrimNil", UText::trim, nullptr, u""},
    {"TrimReturnLineBreaks", UText::trimReturn, u"\r\n\u2028 a\u000b\u0085", u"a"},
    {"TrimReturnSingleLineFeedKept", UText::trimReturn, u"\n", u"\n"},
    {"TrimReturnOnlyNewlines", UText::trimReturn, u"\n\n", u""},
    {"TrimReturnNil", UText::trimReturn, nullptr, u""},
    {"TrimEndSpacesOnly", UText::trimEnd, u"  a \t  ", u"  a \t"},
    {"TrimEndAllSpaces", UText::trimEnd, u"   ", u""},
    {"TrimEndNil", UText::trimEnd, nullptr, u""},
    {"NextCharOfLastUnit", UText::nextChar, u"ab", u"ac"},
    {"NextCharEmpty", UText::nextChar, u"", u""},
    {"NextCharNil", UText::nextChar, nullptr, u""},
    {"CapitalizedInitial", UText::capitalizedInitialString, u"dUPONT", u"Dupont"},
    {"CapitalizedInitialAccents", UText::capitalizedInitialString, u"éLODIE", u"Élodie"},
    {"CapitalizedInitialOneCharacter", UText::capitalizedInitialString, u"a", u"A"},
    {"CapitalizedInitialGrows", UText::capitalizedInitialString, u"ßTRASSE", u"SStrasse"},
    {"CapitalizedInitialBeyondTheBasicPlane", UText::capitalizedInitialString, u"\U00010428\U00010400",
     u"\U00010400\U00010428"},
    {"CapitalizedInitialNil", UText::capitalizedInitialString, nullptr, u""},
    {"CapitalizedFirstLetter", UText::capitalizedFirstLetter, u"dUPONT", u"DUPONT"},
    {"CapitalizedFirstLetterOneCharacter", UText::capitalizedFirstLetter, u"é", u"É"},
    {"CapitalizedFirstLetterNil", UText::capitalizedFirstLetter, nullptr, u""},
    {"LowerInitial", UText::lowerInitialString, u"DUPONT", u"dUPONT"},
    {"LowerInitialOneCharacter", UText::lowerInitialString, u"É", u"é"},
    {"LowerInitialEmpty", UText::lowerInitialString, u"", u""},
    {"LowerInitialNil", UText::lowerInitialString, nullptr, u""},
};

class CleanUps : public ::testing::TestWithParam<CleanUp>
{
};

TEST_P(CleanUps, GiveTheCleanText)
{
    // A null pointer in the row becomes a null QString, which tells the Nil rows apart from the
    // empty ones.
    const QString text = GetParam().text ? QString::fromUtf16(GetParam().text) : QString();
    const QString result = GetParam().operation(text);
    EXPECT_EQ(result, QString::fromUtf16(GetParam().expected));
    EXPECT_FALSE(result.isNull());
}

INSTANTIATE_TEST_SUITE_P(Fields, CleanUps, ::testing::ValuesIn(kCleanUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UTextFields, NextCharWrapsFromTheLastUnit)
{
    // The last unit wraps from 0xFFFF to 0 without carrying into the one before, so the length
    // stays 2.
    EXPECT_EQ(UText::nextChar(QString::fromUtf16(u"a\uffff")), QString::fromUtf16(u"a\0", 2));
}

TEST(UTextFields, TextWithoutTrailingSpaceIsHandedBackAsItIs)
{
    const QString text = QStringLiteral(" a\t");
    // Comparing data pointers shows trimEnd hands back the same shared buffer when there is
    // nothing to remove.
    EXPECT_EQ(UText::trimEnd(text).constData(), text.constData());
}

struct Truncation
{
    const char* name;
    bool exact;
    const char16_t* text;
    // Signed so the table can hold -1; the exact variant receives it cast to quint64, all bits
    // set.
    qint64 length;
    const char16_t* expected;
    qint64 error;
};

// For truncateToLength any negative length means no limit, and no text reports an error. For the
// exact variant, -1 cast to quint64 means no limit. Other very large widths, 2^40 and -2 among
// them, report an error and return the text unchanged.
const Truncation kTruncations[] = {
    {"Longer", false, u"abcdef", 3, u"abc", 0},
    {"NotLonger", false, u"abc", 3, u"abc", 0},
    {"Zero", false, u"abc", 0, u"", 0},
    {"NoLimit", false, u"abcdef", -1, u"abcdef", 0},
    {"OtherNegativeNeverCuts", false, u"abcdef", -5, u"abcdef", 0},
    {"NoText", false, nullptr, 3, u"", 213},
    {"ExactPadded", true, u"abc", 5, u"abc  ", 0},
    {"ExactCut", true, u"abcdef", 5, u"abcde", 0},
    {"ExactAlready", true, u"abcde", 5, u"abcde", 0},
    {"ExactZero", true, u"abc", 0, u"", 0},
    {"ExactAllBitsSet", true, u"abc", -1, u"abc", 0},
    {"ExactWiderThanAnyField", true, u"abc", qint64(1) << 40, u"abc", 769},
    {"ExactLargestBelowAllBitsSet", true, u"abc", -2, u"abc", 769},
    {"ExactNoText", true, nullptr, 5, u"", 769},
};

class Truncations : public IsolatedTest, public ::testing::WithParamInterface<Truncation>
{
};

TEST_P(Truncations, CutOrPadOrReport)
{
    const Truncation& row = GetParam();
    const QString text = row.text ? QString::fromUtf16(row.text) : QString();
    const QString result =
        row.exact ? UText::truncateToExactLength(text, quint64(row.length)) : UText::truncateToLength(text, row.length);
    EXPECT_EQ(result, QString::fromUtf16(row.expected));
    EXPECT_FALSE(result.isNull());
    if (row.error != 0) {
        // The console must name the row's error number, and a single alert must follow.
        EXPECT_TRUE(console.contains(QStringLiteral("Error %1").arg(row.error))) << console.join('\n').toStdString();
        EXPECT_EQ(dialogs->requests.size(), 1);
    } else {
        EXPECT_EQ(dialogs->requests.size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, Truncations, ::testing::ValuesIn(kTruncations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
