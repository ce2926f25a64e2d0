#include "text/UText.h"

#include "PostgresServer.h"
#include "support/Isolation.h"
#include "support/QtPrinting.h"

#include <QSet>

namespace {

// Tests that hand the SQL texts to a real server. The server starts once per suite; when it cannot
// start, every test of the suite fails with the reason.
class SqlServer : public IsolatedTest
{
protected:
    static void SetUpTestSuite() { server = new PostgresServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        IsolatedTest::SetUp();
        ASSERT_TRUE(server->failure().isEmpty())
            << "the PostgreSQL server did not start: " << server->failure().toStdString();
    }

    // The rows of the statement's first column; a server error fails the test.
    static QStringList selected(const QString& sql)
    {
        QString error;
        const QStringList values = server->column(sql, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString() << "\nin: " << sql.toStdString();
        return values;
    }

    // A fresh table of texts, filled through parameters, so that no escaping of ours is involved.
    static void fillCandidates(const QSet<QString>& values)
    {
        QString error;
        server->column(QStringLiteral("DROP TABLE IF EXISTS candidates; CREATE TEMP TABLE candidates (v text)"),
                       &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& value : values)
            ASSERT_EQ(server->execute(QStringLiteral("INSERT INTO candidates VALUES ($1)"), {value}), "");
    }

    static QStringList sorted(QStringList texts)
    {
        texts.sort();
        return texts;
    }

    static inline PostgresServer* server = nullptr;
};

struct NastyText
{
    const char* name;
    const char16_t* text;
    // What a COPY field and an exported then imported text give back, when not the text itself: the
    // first flattens tabs and line breaks, the second reads carriage returns as line feeds.
    const char16_t* copied = nullptr;
    const char16_t* imported = nullptr;
};

const NastyText kNastyTexts[] = {
    {"Apostrophes", u"l'homme d'O'Brien ''"},
    {"Backslashes", u"C:\\nouveau\\temp\\"},
    {"BackslashBeforeQuote", u"\\'"},
    {"LikeWildcards", u"50%_off_%"},
    {"RegexOperators", u"a.b?c*d+e|f^g$h(i)j{2}k[l]m"},
    {"RegexDirectorAndEscapes", u"***=\\d(?i)x\\1"},
    {"Accents", u"Élève à l’école, ça ŒUVRE"},
    {"TabsAndLineBreaks", u"a\tb\nc\r\nd", u"a     b c  d", u"a\tb\nc\n\nd"},
    {"UnicodeSeparators", u"x\u2028y\u2029z", u"x y z", u"x y z"},
    {"ArraySyntax", u"{\"a\",b}, NULL"},
    {"NullWord", u"NULL"},
    {"CopyNullMarker", u"\\N"},
    {"CopyEndMarker", u"\\."},
    {"EscapesOfCopy", u"\\t\\n\\r\\b\\f\\v\\x41\\101"},
    {"Spaces", u"  padded  "},
    {"Empty", u""},
    {"BeyondTheBasicPlane", u"\U0001F600 \U0001D400"},
};

class NastyTexts : public SqlServer, public ::testing::WithParamInterface<NastyText>
{
protected:
    QString text() const { return QString::fromUtf16(GetParam().text); }

    // The text, and texts one edit away from it: a character changed into "x" or left out, a character
    // added at either end. A pattern that escapes too little matches some of them.
    QSet<QString> textAndNeighbours() const
    {
        const QString original = text();
        QSet<QString> texts{original, original + u'x', u'x' + original};
        for (qsizetype i = 0; i < original.size(); ++i) {
            texts.insert(QString(original).replace(i, 1, u'x'));
            texts.insert(QString(original).remove(i, 1));
        }
        return texts;
    }
};

TEST_P(NastyTexts, QuotedLiteralSelectsTheText)
{
    EXPECT_EQ(selected("SELECT '" + UText::sqlString(text()) + u'\''), QStringList{text()});
}

TEST_P(NastyTexts, LikePatternMatchesTheTextAndNoNeighbour)
{
    fillCandidates(textAndNeighbours());
    EXPECT_EQ(selected("SELECT v FROM candidates WHERE v LIKE '" + UText::likeSqlString(text()) + "'"),
              QStringList{text()});
}

TEST_P(NastyTexts, RegularExpressionMatchesTheTextAndNoNeighbour)
{
    fillCandidates(textAndNeighbours());
    EXPECT_EQ(selected("SELECT v FROM candidates WHERE v ~ ('^' || '" + UText::regularExpressionSqlString(text()) +
                       "' || '$')"),
              QStringList{text()});
}

TEST_P(NastyTexts, ArrayLiteralGivesEachElementBack)
{
    const QStringList elements{text(), QStringLiteral("second"), text()};
    EXPECT_EQ(selected("SELECT e FROM unnest(" + UText::sqlStringArray(elements) +
                       "::text[]) WITH ORDINALITY AS a(e, n) ORDER BY n"),
              elements);
}

TEST_P(NastyTexts, CopyFieldLoadsUnchanged)
{
    QString error;
    server->column(QStringLiteral("DROP TABLE IF EXISTS copied; CREATE TEMP TABLE copied (n int, a text, b text)"),
                   &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Two fields on one line: a tab or a line break left in a field would shift or split them.
    const QString field = UText::sqlCopyString(text());
    ASSERT_EQ(server->copyIn(QStringLiteral("COPY copied FROM STDIN"), "1\t" + field + "\t" + field + "\n"), "");
    const QString expected = QString::fromUtf16(GetParam().copied ? GetParam().copied : GetParam().text);
    EXPECT_EQ(selected(QStringLiteral("SELECT a FROM copied UNION ALL SELECT b FROM copied")),
              (QStringList{expected, expected}));
}

TEST_P(NastyTexts, ExportedLineIsImportedBack)
{
    const QString line = UText::exportMultiligne(text());
    EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r') || line.contains(u'\t')) << line.toStdString();
    const QString expected = QString::fromUtf16(GetParam().imported ? GetParam().imported : GetParam().text);
    EXPECT_EQ(selected("SELECT '" + UText::sqlStringImport(line) + u'\''), QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(Server, NastyTexts, ::testing::ValuesIn(kNastyTexts),
                         [](const auto& info) { return std::string(info.param.name); });

struct AccentSearch
{
    const char* name;
    const char16_t* typed;
    std::vector<const char16_t*> found;
    std::vector<const char16_t*> missed;
};

// What the user typed, the stored texts that a search for it finds, and near ones it must not.
const AccentSearch kAccentSearches[] = {
    {"AccentsAndCase", u"Élève_1", {u"élève_1", u"ELEVE_1", u"un Élève_1 de plus"}, {u"eleveX1", u"élève1", u"elev_1"}},
    {"Cedilla", u"ça", {u"Ça", u"CA", u"façade"}, {u"cb", u"c"}},
    {"EveryFoldedVowel",
     u"àáâãäåèéêëìíîïòóôõöùúûü",
     {u"AAAAAAEEEEIIIIOOOOOUUUU", u"aaaaaaeeeeiiiiooooouuuu"},
     {u"aaaaaaeeeeiiiiooooouuu"}},
    {"Wildcards", u"100%", {u"100%", u"soit 100% net"}, {u"1000", u"100"}},
    {"Backslash", u"a\\b", {u"A\\B"}, {u"ab", u"a\\\\b"}},
    {"TypedApostrophe", u"l'ÉCOLE", {u"l'école", u"L’ECOLE", u"l‘école"}, {u"l école", u"lecole"}},
    {"TypographicApostrophe", u"d’où", {u"D'OU", u"d’où"}, {u"dou", u"d ou"}},
};

class AccentInsensitiveSearch : public SqlServer, public ::testing::WithParamInterface<AccentSearch>
{
protected:
    QStringList foundBy(const QString& columnExpression)
    {
        QSet<QString> stored;
        for (const char16_t* text : GetParam().found)
            stored.insert(QString::fromUtf16(text));
        for (const char16_t* text : GetParam().missed)
            stored.insert(QString::fromUtf16(text));
        fillCandidates(stored);
        return sorted(selected("SELECT v FROM candidates WHERE " + columnExpression + " ILIKE '%" +
                               UText::ilikeAccentParam(QString::fromUtf16(GetParam().typed)) + "%'"));
    }

    QStringList expected() const
    {
        QStringList texts;
        for (const char16_t* text : GetParam().found)
            texts.append(QString::fromUtf16(text));
        return sorted(texts);
    }
};

TEST_P(AccentInsensitiveSearch, TranslateFoldsWhatTheParameterFolds)
{
    EXPECT_EQ(foundBy(UText::ilikeAccentString(QStringLiteral("v"))), expected());
}

INSTANTIATE_TEST_SUITE_P(Server, AccentInsensitiveSearch, ::testing::ValuesIn(kAccentSearches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlServer, UnaccentFoldsTheColumn)
{
    selected(QStringLiteral("CREATE EXTENSION IF NOT EXISTS unaccent"));
    fillCandidates({QStringLiteral("Élève_1"), QStringLiteral("ELEVE_1"), QStringLiteral("eleveX1")});
    EXPECT_EQ(sorted(selected("SELECT v FROM candidates WHERE " + UText::ilikeAccentString_new(QStringLiteral("v")) +
                              " ILIKE '" + UText::ilikeAccentParam(QStringLiteral("élève_1")) + "'")),
              (QStringList{"ELEVE_1", "Élève_1"}));
}

TEST_F(SqlServer, NumberArrayHoldsEachNumberToSixDecimals)
{
    const QVariantList numbers{1.5, -2, 0.1234567, 1e6, QStringLiteral("3.25"), 0};
    EXPECT_EQ(selected("SELECT unnest(" + UText::sqlDoubleArray(numbers) + "::float8[])::text"),
              (QStringList{"1.5", "-2", "0.123457", "1000000", "3.25", "0"}));
    EXPECT_EQ(selected("SELECT cardinality(" + UText::sqlDoubleArray({}) + "::float8[])"), QStringList{"0"});
}

TEST_F(SqlServer, DatesAsTheServerWritesThemReadTheFrenchWay)
{
    const QString values =
        QStringLiteral("(VALUES (timestamp '2024-03-05 14:07:09'), (timestamp '1999-12-31 23:59:59'), "
                       "(timestamp '2024-02-29 00:00:00'), (timestamp '0099-01-01 08:00:00'))");
    const QStringList dates = selected("SELECT t::date::text FROM " + values + " AS v(t)");
    const QStringList frenchDates = selected("SELECT to_char(t, 'DD/MM/YYYY') FROM " + values + " AS v(t)");
    const QStringList timestamps = selected("SELECT t::text FROM " + values + " AS v(t)");
    const QStringList frenchTimestamps =
        selected("SELECT to_char(t, 'DD/MM/YYYY HH24:MI:SS') FROM " + values + " AS v(t)");
    ASSERT_EQ(dates.size(), 4);
    ASSERT_EQ(timestamps.size(), 4);
    for (qsizetype i = 0; i < dates.size(); ++i) {
        QDateTime date;
        EXPECT_EQ(UText::pgsqlConvertDate(dates.at(i), &date), frenchDates.at(i));
        EXPECT_TRUE(date.isValid()) << dates.at(i).toStdString();
        EXPECT_EQ(UText::pgsqlTimeStamp(timestamps.at(i)), frenchTimestamps.at(i));
    }
    // The server writes fractions of seconds when there are some: the layout has none.
    EXPECT_EQ(UText::pgsqlTimeStamp(selected("SELECT (timestamp '2024-03-05 14:07:09.5')::text").value(0)), "");
}

} // namespace
