#include "strings/CharSetSearch.h"

#include "StringTables.h"
#include "support/Isolation.h"

#include <gtest/gtest.h>

namespace {

const CharSet& digits()
{
    static const CharSet set = CharSet::fromRange(u'0', u'9');
    return set;
}

struct MembershipQuestionCase
{
    const char* name;
    std::u16string_view text;
    bool all;
};

const MembershipQuestionCase kQuestions[] = {
    {"Nil", {}, true},
    {"Empty", u""sv, true},
    {"AllDigits", u"0123"sv, true},
    {"OneLetter", u"01a3"sv, false},
    {"NoDigit", u"abc"sv, false},
    {"Nul", u"1\0"sv, false},
    {"Noncharacter", u"\uffff"sv, false},
    {"LoneSurrogate", u"1\xdc00"sv, false},
};

class MembershipQuestions : public IsolatedTest, public ::testing::WithParamInterface<MembershipQuestionCase>
{
};

TEST_P(MembershipQuestions, AnswerOverTheDigits)
{
    const QString text = textOf(GetParam().text);
    EXPECT_EQ(StringUtil::allInCharSet(text, digits()), GetParam().all);
}

INSTANTIATE_TEST_SUITE_P(Texts, MembershipQuestions, ::testing::ValuesIn(kQuestions), rowName<MembershipQuestionCase>);

} // namespace
