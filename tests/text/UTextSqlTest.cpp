#include "text/UText.h"

#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QLineEdit>

namespace {

using TextOperation = QString (*)(const QString&);

using namespace std::literals;

// Texts that may hold a NUL.
QString qs(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

struct Escape
{
    const char* name;
    TextOperation operation;
    std::u16string_view text;
    std::u16string_view expected;
};

const Escape kEscapes[] = {
    {"QuoteDoubled", UText::sqlString, u"O'Brien"sv, u"O''Brien"sv},
    {"EveryQuoteDoubled", UText::sqlString, u"''a'"sv, u"''''a''"sv},
    {"EmptyLiteral", UText::sqlString, u""sv, u""sv},
    {"LikeWildcardsAndBackslash", UText::likeSqlString, u"50%_a\\b"sv, u"50\\%\\_a\\\\b"sv},
    {"LikeQuote", UText::likeSqlString, u"it's"sv, u"it''s"sv},
    {"LikeEmpty", UText::likeSqlString, u""sv, u""sv},
    {"RegexDot", UText::regularExpressionSqlString, u"a.b"sv, u"a\\.b"sv},
    {"RegexBackslashDoubledOnce", UText::regularExpressionSqlString, u"\\d"sv, u"\\\\d"sv},
    {"RegexEveryOperator", UText::regularExpressionSqlString, u".?*+|^$(){}[]"sv,
     u"\\.\\?\\*\\+\\|\\^\\$\\(\\)\\{\\}\\[\\]"sv},
    {"RegexQuote", UText::regularExpressionSqlString, u"it's"sv, u"it''s"sv},
    {"RegexEmpty", UText::regularExpressionSqlString, u""sv, u""sv},
    {"AccentParamLetters", UText::ilikeAccentParam, u"Élève_1"sv, u"eleve\\_1"sv},
    {"AccentParamCedilla", UText::ilikeAccentParam, u"Ça va"sv, u"ca va"sv},
    {"AccentParamOtherLettersKept", UText::ilikeAccentParam, u"ŒUVRE ÆÑØÝŸ"sv, u"œuvre æñøýÿ"sv},
    {"AccentParamApostrophes", UText::ilikeAccentParam, u"L’É‘T'É"sv, u"l''e''t''e"sv},
    {"AccentParamWildcards", UText::ilikeAccentParam, u"100%\\"sv, u"100\\%\\\\"sv},
    // Lower-casing "İ" gives two units: the accent at the end is folded all the same.
    {"AccentParamLongerOnceLowered", UText::ilikeAccentParam, u"İé"sv, u"i\u0307e"sv},
    {"AccentParamEmpty", UText::ilikeAccentParam, u""sv, u""sv},
    {"CopyTabAndLineBreaks", UText::sqlCopyString, u"a\tb\nc\rd\u2028e\u2029f"sv, u"a     b c d e f"sv},
    {"CopyBackslashes", UText::sqlCopyString, u"\\N\\"sv, u"\\\\N\\\\"sv},
    {"CopyNulRemoved", UText::sqlCopyString, u"a\0b"sv, u"ab"sv},
    {"ExportTabsAndLineBreaks", UText::exportMultiligne, u"a\tb\nc\rd\u2028e\u2029f"sv, u"a\\tb\\nc\\nd e f"sv},
    {"ExportBackslashBeforeLetters", UText::exportMultiligne, u"C:\\nouveau\\temp"sv, u"C:\\\\nouveau\\\\temp"sv},
    {"ExportQuotesKept", UText::exportMultiligne, u"it's"sv, u"it's"sv},
    {"ExportNulRemoved", UText::exportMultiligne, u"a\0b"sv, u"ab"sv},
    {"ImportLineBreakTabAndQuote", UText::sqlStringImport, u"l'a\\nb\\tc"sv, u"l''a\nb\tc"sv},
    {"ImportEscapedBackslash", UText::sqlStringImport, u"C:\\\\nouveau"sv, u"C:\\nouveau"sv},
    {"ImportOtherBackslashKept", UText::sqlStringImport, u"a\\xb\\"sv, u"a\\xb\\"sv},
};

class Escapes : public ::testing::TestWithParam<Escape>
{
};

TEST_P(Escapes, WriteTheTextForItsPlace)
{
    const Escape& row = GetParam();
    const QString result = row.operation(qs(row.text));
    EXPECT_EQ(result, qs(row.expected));
    EXPECT_FALSE(result.isNull());
    EXPECT_EQ(row.operation(QString()), "");
    EXPECT_FALSE(row.operation(QString()).isNull());
}

INSTANTIATE_TEST_SUITE_P(Sql, Escapes, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UTextSql, TextWithoutQuoteIsHandedBackAsItIs)
{
    const QString text = QStringLiteral("sans apostrophe");
    EXPECT_EQ(UText::sqlString(text).constData(), text.constData());
}

TEST(UTextSql, ArrayLiterals)
{
    EXPECT_EQ(UText::sqlStringArray({"it's", "x"}), R"('{"it''s","x"}')");
    EXPECT_EQ(UText::sqlStringArray({R"(a"b\c)", ""}), R"('{"a\"b\\c",""}')");
    EXPECT_EQ(UText::sqlStringArray({}), "'{}'");
    EXPECT_EQ(UText::sqlDoubleArray({1.5, -2, QStringLiteral("0.25")}), "'{1.500000,-2.000000,0.250000}'");
    EXPECT_EQ(UText::sqlDoubleArray({}), "'{}'");
}

class Fields : public IsolatedTest
{
};

// A real line edit, through the adapter the widgets use.
TEST_F(Fields, FieldTextIsTrimmedInTheFieldThenQuoted)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("\t l'été  "));
    TextFieldOf field(edit);
    EXPECT_EQ(UText::sqlField(field), "\t l''été  ");
    EXPECT_EQ(UText::sqlTrimField(field), "l''été");
    EXPECT_EQ(edit.text(), "l'été");
    edit.setText(QStringLiteral("   "));
    EXPECT_EQ(UText::trimField(field), "");
    EXPECT_EQ(edit.text(), "");
}

struct DateText
{
    const char* name;
    const char16_t* text;
    const char16_t* french;
    QDate stored;
};

const DateText kDates[] = {
    {"SqlDate", u"2024-03-05", u"05/03/2024", QDate(2024, 3, 5)},
    {"FrenchDateIsNotSql", u"05/03/2024", u"", QDate()},
    {"NoSuchDay", u"2023-02-29", u"", QDate()},
    {"TrailingText", u"2024-03-05 14:07:09", u"", QDate()},
    {"Empty", u"", u"", QDate()},
};

class SqlDates : public IsolatedTest, public ::testing::WithParamInterface<DateText>
{
};

TEST_P(SqlDates, ReadAsFrenchDateAndStored)
{
    // A date left from before must not survive a failed read.
    QDateTime stored = QDateTime::currentDateTime();
    EXPECT_EQ(UText::pgsqlConvertDate(QString::fromUtf16(GetParam().text), &stored),
              QString::fromUtf16(GetParam().french));
    EXPECT_EQ(stored.isValid() ? stored.date() : QDate(), GetParam().stored);
    EXPECT_EQ(UText::pgsqlConvertDate(QString::fromUtf16(GetParam().text), nullptr),
              QString::fromUtf16(GetParam().french));
}

INSTANTIATE_TEST_SUITE_P(Sql, SqlDates, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UTextSql, TimestampsReadAsFrenchTimestamps)
{
    EXPECT_EQ(UText::pgsqlTimeStamp("2024-03-05 14:07:09"), "05/03/2024 14:07:09");
    EXPECT_EQ(UText::pgsqlTimeStamp("2024-03-05 14:07:09.25"), "");
    EXPECT_EQ(UText::pgsqlTimeStamp("2024-03-05"), "");
    EXPECT_EQ(UText::pgsqlTimeStamp(""), "");
    EXPECT_FALSE(UText::pgsqlTimeStamp(QString()).isNull());
}

} // namespace
