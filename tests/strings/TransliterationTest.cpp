#include "strings/Transliteration.h"

#include "support/Isolation.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

using namespace std::string_view_literals;

using StringUtil::Transliteration;

QString transliterate(const QString& text, Transliteration target)
{
    return target == Transliteration::Ascii ? StringUtil::bxASCIIString(text) : StringUtil::bxCOPLATString(text);
}

struct ExampleCase
{
    const char* name;
    Transliteration target;
    std::u16string_view text;
    const char* expected;
};

const ExampleCase kExamples[] = {
    {"AsciiAccents", Transliteration::Ascii, u"Été à Noël", "Ete a Noel"},
    {"AsciiLigature", Transliteration::Ascii, u"Œuvre", "OEuvre"},
    {"AsciiCopyright", Transliteration::Ascii, u"© 2024", "(C) 2024"},
    {"AsciiEuro", Transliteration::Ascii, u"50 €", "50 E"},
    {"AsciiRightQuote", Transliteration::Ascii, u"l’été", "l'ete"},
    {"AsciiDegreeDropped", Transliteration::Ascii, u"10°C", "10C"},
    {"AsciiSharpS", Transliteration::Ascii, u"Straße", "Strase"},
    {"AsciiBeyondTheTables", Transliteration::Ascii, u"日本", "??"},
    {"AsciiEmpty", Transliteration::Ascii, u"", ""},
    {"AsciiControlsKept", Transliteration::Ascii, u"a\tb~", "a\tb~"},
    {"AsciiSupplementary", Transliteration::Ascii, u"x\U0001F600y", "x?y"},
    {"AsciiOnlyDropped", Transliteration::Ascii, u"°§", ""},
    {"CoplatAccents", Transliteration::Coplat, u"Société Générale & Cie", "Societe Generale & Cie"},
    {"CoplatRightQuote", Transliteration::Coplat, u"l’été", "l ete"},
    {"CoplatPunctuation", Transliteration::Coplat, u"a+b=c", "a b c"},
    {"CoplatDegree", Transliteration::Coplat, u"10°C", "10 C"},
    {"CoplatLigature", Transliteration::Coplat, u"Æsop", "AEsop"},
    {"CoplatFraction", Transliteration::Coplat, u"¼", "1/4"},
    {"CoplatEuro", Transliteration::Coplat, u"5€", "5E"},
    {"CoplatKeptPunctuation", Transliteration::Coplat, u"&(),-./@`", "&(),-./@`"},
    {"CoplatEmpty", Transliteration::Coplat, u"", ""},
    // What a text cannot hold in UTF-8 is written as U+FFFD, a three-byte character.
    {"AsciiUnpairedSurrogate", Transliteration::Ascii, u"a\xD800z", "a?z"},
    {"CoplatUnpairedSurrogate", Transliteration::Coplat, u"a\xDC00z", "a z"},
    {"AsciiNonCharacter", Transliteration::Ascii, u"a\xFFFFz", "a?z"},
    // The UTF-8 C string of a text ends at its first U+0000.
    {"AsciiStopsAtNul", Transliteration::Ascii, u"ab\0cd"sv, "ab"},
    {"CoplatLeadingNul", Transliteration::Coplat, u"\0cd"sv, ""},
};

class Examples : public IsolatedTest, public ::testing::WithParamInterface<ExampleCase>
{
};

TEST_P(Examples, GiveTheirPlainText)
{
    const ExampleCase& row = GetParam();
    const QString text = QString::fromUtf16(row.text.data(), row.text.size());
    const QString result = transliterate(text, row.target);
    EXPECT_EQ(result, QString::fromLatin1(row.expected));
    // The walk over the text's own UTF-8 bytes agrees.
    EXPECT_EQ(StringUtil::transliterateUtf8(text.toUtf8(), row.target, text), result);
    EXPECT_FALSE(result.isNull());
    EXPECT_TRUE(console.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Text, Examples, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules of the range, written out again from the stated lists and Qt's own decompositions.
struct Rules
{
    QHash<char32_t, QString> both;
    QHash<char32_t, QString> asciiOnly;
    QHash<char32_t, QString> lookAlikes;
};

const Rules& rules()
{
    static const Rules kRules = [] {
        Rules r;
        for (char32_t c : {0xA9, 0xAE, 0xBC, 0xBD, 0xBE, 0xC6, 0xE6, 0xD0, 0xF0, 0xDE, 0xFE, 0x152, 0x153, 0x1E2, 0x1FC,
                           0x1E3, 0x1FD}) {
            static const QHash<char32_t, QString> spelled = {
                {0xA9, "(C)"}, {0xAE, "(R)"}, {0xBC, "1/4"}, {0xBD, "1/2"}, {0xBE, "3/4"}, {0xC6, "AE"},
                {0xE6, "ae"},  {0xD0, "TH"},  {0xF0, "TH"},  {0xDE, "th"},  {0xFE, "th"},  {0x152, "OE"},
                {0x153, "oe"}, {0x1E2, "AE"}, {0x1FC, "AE"}, {0x1E3, "ae"}, {0x1FD, "ae"}};
            r.both.insert(c, spelled.value(c));
        }
        r.asciiOnly = {{0xA0, " "}, {0xA1, "!"}, {0xA4, "$"}, {0xA6, "|"}, {0xAB, "<<"}, {0xB1, "+-"}, {0xBB, ">>"}};
        for (char32_t c : {0xA7, 0xA8, 0xAD, 0xAF, 0xB0, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8})
            r.asciiOnly.insert(c, "");
        r.lookAlikes = {{0xA2, "c"}, {0xA3, "L"}, {0xA5, "Y"},  {0xAA, "a"}, {0xAC, "-"}, {0xB2, "2"},
                        {0xB3, "3"}, {0xB9, "1"}, {0xBA, "o"},  {0xD7, "X"}, {0xD8, "O"}, {0xDF, "s"},
                        {0xF7, "/"}, {0xF8, "o"}, {0x1FE, "O"}, {0x1FF, "o"}};
        return r;
    }();
    return kRules;
}

QString expectedFor(char32_t codePoint, Transliteration target)
{
    const Rules& r = rules();
    if (r.both.contains(codePoint))
        return r.both.value(codePoint);
    if (target == Transliteration::Ascii && r.asciiOnly.contains(codePoint))
        return r.asciiOnly.value(codePoint);
    const QString decomposed = QString::fromUcs4(&codePoint, 1).normalized(QString::NormalizationForm_D);
    const bool markedLetter = decomposed.size() > 1 && decomposed[0].unicode() < 0x80 && decomposed[0].isLetter() &&
                              std::all_of(decomposed.begin() + 1, decomposed.end(), [](QChar c) { return c.isMark(); });
    if (markedLetter)
        return decomposed.left(1);
    if (r.lookAlikes.contains(codePoint))
        return r.lookAlikes.value(codePoint);
    return target == Transliteration::Ascii ? "?" : " ";
}

class LatinRange : public IsolatedTest, public ::testing::WithParamInterface<Transliteration>
{
};

TEST_P(LatinRange, EveryCodePointFollowsTheRules)
{
    for (char32_t codePoint = 0x80; codePoint <= 0x23F; ++codePoint) {
        const QString text = QString::fromUcs4(&codePoint, 1);
        EXPECT_EQ(transliterate("a" + text + "z", GetParam()), "a" + expectedFor(codePoint, GetParam()) + "z")
            << "U+" << QString::number(codePoint, 16).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Target, LatinRange, ::testing::Values(Transliteration::Ascii, Transliteration::Coplat),
                         [](const auto& info) { return info.param == Transliteration::Ascii ? "Ascii" : "Coplat"; });

class Transliterate : public IsolatedTest
{
};

TEST_F(Transliterate, EveryCopyrightSignGivesThreeCharacters)
{
    EXPECT_EQ(StringUtil::bxASCIIString(QString(1000, u'©')), QString("(C)").repeated(1000));
    EXPECT_EQ(StringUtil::bxCOPLATString(QString(1000, u'©')), QString("(C)").repeated(1000));
}

TEST_F(Transliterate, NilGivesEmptyText)
{
    EXPECT_EQ(StringUtil::bxASCIIString(QString()), QString(""));
    EXPECT_FALSE(StringUtil::bxASCIIString(QString()).isNull());
    EXPECT_FALSE(StringUtil::bxCOPLATString(QString()).isNull());
}

TEST_F(Transliterate, TenMegabyteLine)
{
    const QString line = QStringLiteral("àé€ x").repeated(2'000'000);
    const QString ascii = StringUtil::bxASCIIString(line);
    EXPECT_EQ(ascii.size(), line.size());
    EXPECT_EQ(ascii.left(8), "aeE xaeE");
    EXPECT_EQ(StringUtil::bxCOPLATString(line).right(4), "eE x");
}

// Damaged UTF-8, which no text gives: each row names the one console line it must write.
struct DamagedCase
{
    const char* name;
    Transliteration target;
    QByteArrayView bytes;
    bool answersReceiver; // otherwise ""
    const char* line;
};

const DamagedCase kDamaged[] = {
    {"AsciiStrayContinuation", Transliteration::Ascii,
     "ab\x80"
     "c",
     false, "*** Error 1 in -bxASCIIString"},
    {"CoplatInvalidLead", Transliteration::Coplat, "\xF8", false, "*** Error 1 in -bxCOPLATString"},
    {"AsciiCutTwoBytes", Transliteration::Ascii, "ab\xC3", true, "*** Error 2 in -bxASCIIString"},
    {"CoplatCutTwoBytes", Transliteration::Coplat, "\xC3", true, "*** Error 2 in -bxCOPLATString"},
    {"AsciiCutAfterLead", Transliteration::Ascii, "a\xE2", true, "*** Error 3 in -bxASCIIString"},
    {"CoplatCutAfterLead", Transliteration::Coplat, "a\xE2", true, "*** Error 3 in -bxCOPLATString"},
    {"AsciiCutThirdByte", Transliteration::Ascii, "a\xE2\x82", true, "*** Error 4 in -bxASCIIString"},
    {"CoplatCutThirdByte", Transliteration::Coplat, "a\xE2\x82", true, "*** Error 4 in -bxCOPLATString"},
    {"AsciiCutOtherThreeByteLead", Transliteration::Ascii, "\xE6\x97", true, "*** Error 4 in -bxASCIIString"},
    {"AsciiCutFourBytes", Transliteration::Ascii, "\xF0\x9F\x98", true, "*** Error 4 in -bxASCIIString"},
    {"CoplatCutFourBytesEarly", Transliteration::Coplat, "\xF0", true, "*** Error 3 in -bxCOPLATString"},
};

class DamagedUtf8 : public IsolatedTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedUtf8, WritesOneLineAndAnswersTheStatedResult)
{
    const DamagedCase& row = GetParam();
    const QString receiver = "receiver";
    const QString result = StringUtil::transliterateUtf8(row.bytes, row.target, receiver);
    if (row.answersReceiver) {
        EXPECT_EQ(result, receiver);
        EXPECT_TRUE(result.isSharedWith(receiver));
    } else {
        EXPECT_EQ(result, QString(""));
        EXPECT_FALSE(result.isNull());
    }
    EXPECT_EQ(console, QStringList{row.line});
}

INSTANTIATE_TEST_SUITE_P(Bytes, DamagedUtf8, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transliterate, MalformedSequencesGiveTheReplacementMark)
{
    // Overlong and ill-formed sequences are not cut by the end: each is one replaced character.
    EXPECT_EQ(StringUtil::transliterateUtf8("a\xC0\xAF"
                                            "b",
                                            Transliteration::Ascii, QString()),
              "a?b");
    EXPECT_EQ(StringUtil::transliterateUtf8("a\xC9\x80"
                                            "b",
                                            Transliteration::Coplat, QString()),
              "a b");
    EXPECT_TRUE(console.isEmpty());
}

} // namespace
