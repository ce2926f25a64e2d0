#include "base/TextFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

using text::formatText;

TEST(TextFormat, Directives)
{
    const std::pair<QString, QString> cases[] = {
        {formatText("%ld €", qint64(5679)), "5679 €"},
        {formatText("%@%@%@", QString("a"), QString("b"), QString("\n")), "ab\n"},
        {formatText("%d %i %u", -3, 4, 5u), "-3 4 5"},
        {formatText("%lld %llu", std::numeric_limits<qint64>::min(), std::numeric_limits<quint64>::max()),
         "-9223372036854775808 18446744073709551615"},
        {formatText("%02X:%02x", 10, 255), "0A:ff"},
        {formatText("%03d", 7), "007"},
        {formatText("%5d|%-5d|%+d", 42, 42, 42), "   42|42   |+42"},
        {formatText("%.0f %.2f %f", 2.5, 3.14159, 1.0), "2 3.14 1.000000"},
        {formatText("%g %g", 0.1, 1e20), "0.1 1e+20"},
        {formatText("%c%C", 65, QChar(0x20AC)), "A€"},
        {formatText("%s", "déjà"), "déjà"},
        {formatText("%5@|%-5@|%.2@", QString("ab"), QString("ab"), QString("abcdef")), "   ab|ab   |ab"},
        {formatText("%*d|%.*f", 4, 7, 1, 2.25), "   7|2.2"},
        {formatText("100 %%"), "100 %"},
        {formatText("%@", 0.1), "0.1"},
        {formatText("%@ %@", true, qint64(-12)), "1 -12"},
        {formatText("%@", QString()), "(null)"},
        {formatText("%@", QStringList{"a", "b"}), "(\n    a,\n    b\n)"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(TextFormat, LengthModifiersNarrowAsTheCDirectivesDo)
{
    const qint64 large = (qint64(1) << 32) + 5;
    EXPECT_EQ(formatText("%d", large), "5");
    EXPECT_EQ(formatText("%ld", large), "4294967301");
    EXPECT_EQ(formatText("%x", -1), "ffffffff");
    EXPECT_EQ(formatText("%lx", qint64(-1)), "ffffffffffffffff");
    EXPECT_EQ(formatText("%u", -1), "4294967295");
}

TEST(TextFormat, NumbersIgnoreTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(formatText("%.2f %g", 1234.5, 0.25), "1234.50 0.25");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextFormat, MissingArgumentsWriteNothing)
{
    EXPECT_EQ(formatText("Error %ld"), "Error ");
    EXPECT_EQ(formatText("%@ and %@", QString("one")), "one and ");
    EXPECT_EQ(formatText("%*d"), "");
}

TEST(TextFormat, ArgumentOfAnotherKindIsWrittenAsItsDescription)
{
    EXPECT_EQ(formatText("%d", QString("douze")), "douze");
    EXPECT_EQ(formatText("%s", 12), "12");
    EXPECT_EQ(formatText("%f", QString("x")), "x");
    EXPECT_EQ(formatText("%d", 2.9), "2");
    EXPECT_EQ(formatText("%ld", std::numeric_limits<double>::infinity()), "9223372036854775807");
}

TEST(TextFormat, UnknownOrCutDirectivesStayAsWritten)
{
    EXPECT_EQ(formatText("%k|%", 1), "%k|%");
    EXPECT_EQ(formatText("50%"), "50%");
    EXPECT_EQ(formatText("%-"), "%-");
}

TEST(TextFormat, HugeWidthIsBounded)
{
    EXPECT_EQ(formatText("%999999999999d", 1).size(), 1 << 16);
}

} // namespace
