#include "strings/SeparatedPieces.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PiecesCase
{
    const char* name;
    std::u16string_view text;
    std::u16string_view separator;
    std::vector<std::u16string_view> pieces;
};

const PiecesCase kPieces[] = {
    {"Nil", {}, u","sv, {}},
    {"Empty", u""sv, u","sv, {}},
    {"Trimmed", u" a , b\t,c "sv, u","sv, {u"a"sv, u"b"sv, u"c"sv}},
    {"EmptyPiecesDropped", u",a,, ,b,"sv, u","sv, {u"a"sv, u"b"sv}},
    {"TextSeparator", u"a -- b--c"sv, u"--"sv, {u"a"sv, u"b"sv, u"c"sv}},
    {"NewlinesAreNotTrimmed", u"a\n,b"sv, u","sv, {u"a\n"sv, u"b"sv}},
    {"NoBreakSpaceIsTrimmed", u"\u00a0a\u00a0"sv, u","sv, {u"a"sv}},
    {"EmptySeparatorKeepsOnePiece", u" a,b "sv, u""sv, {u"a,b"sv}},
    {"Repeated", u"a,b,a"sv, u","sv, {u"a"sv, u"b"sv, u"a"sv}},
};

class Pieces : public IsolatedTest, public ::testing::WithParamInterface<PiecesCase>
{
};

TEST_P(Pieces, AreTrimmedAndNeverEmpty)
{
    QStringList expected;
    for (const std::u16string_view piece : GetParam().pieces)
        expected.append(textOf(piece));
    const QString text = textOf(GetParam().text);
    const QString separator = textOf(GetParam().separator);
    EXPECT_EQ(StringUtil::toArrayWithSeparator(text, separator), expected);
    EXPECT_EQ(StringUtil::toSetWithSeparator(text, separator), QSet<QString>(expected.cbegin(), expected.cend()));
}

INSTANTIATE_TEST_SUITE_P(Texts, Pieces, ::testing::ValuesIn(kPieces), rowName<PiecesCase>);

} // namespace
