#include "strings/ProtectedSplitting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A CSV text of about megabytes million characters (the size of its file in UTF-8, give or take the
// accents), ";" between fields and LF at line ends, shaped like an address book export: accented names, a few protected
// fields, no separator inside them so that the plain split reads the same fields.
const QString& csvText(qint64 megabytes)
{
    static std::map<qint64, QString> texts;
    QString& text = texts[megabytes];
    if (text.isEmpty()) {
        const qsizetype units = megabytes * 1'000'000;
        text.reserve(units + 200);
        for (int row = 0; text.size() < units; ++row) {
            text += QStringLiteral("%1;Dupont-Lefèvre;Hélène;%2 rue de la Paix;750%3;Paris;'SARL Lefèvre & Fils';"
                                   "06%4;;remarque n°%5\n")
                        .arg(row)
                        .arg(row % 200)
                        .arg(row % 20, 2, 10, QLatin1Char('0'))
                        .arg(row * 7919 % 100000000, 8, 10, QLatin1Char('0'))
                        .arg(row % 97);
        }
    }
    return text;
}

void BM_explodeWithSepChar(benchmark::State& state)
{
    const QString& text = csvText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringUtil::explodeWithSepChar(text, u';', u'\''));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The same text cut at every LF, then every line at every ";", by QString::split.
void BM_plainSplit(benchmark::State& state)
{
    const QString& text = csvText(state.range(0));
    for (auto _ : state) {
        const QStringList lines = text.split(u'\n');
        QList<QStringList> rows;
        rows.reserve(lines.size());
        for (const QString& line : lines)
            rows.append(line.split(u';'));
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK(BM_explodeWithSepChar)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plainSplit)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
