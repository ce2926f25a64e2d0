#include "system/UFile.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

// About 4 MB of text shaped like the SQL dumps and settings the format carries.
const QByteArray& sampleData()
{
    static const QByteArray data = [] {
        QByteArray text;
        char line[160];
        for (int row = 0; text.size() < 4'000'000; ++row) {
            const int length = std::snprintf(line, sizeof line,
                                             "INSERT INTO ecritures VALUES (%d, '2026-%02d-%02d', 'Frais km %d', "
                                             "%d.%02d, %d);\n",
                                             row, row % 12 + 1, row % 28 + 1, row * 7919 % 100003, row % 9000,
                                             row * 37 % 100, row % 3);
            text.append(line, length);
        }
        return text;
    }();
    return data;
}

void BM_compressData(benchmark::State& state)
{
    const QByteArray& data = sampleData();
    const auto level = static_cast<qint32>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(UFile::compressData(data, level));
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_rawCompress2(benchmark::State& state)
{
    const QByteArray& data = sampleData();
    const auto level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Bytef> output(compressBound(static_cast<uLong>(data.size())));
        uLongf size = output.size();
        compress2(output.data(), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  static_cast<uLong>(data.size()), level);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_uncompressDataToData(benchmark::State& state)
{
    const QByteArray compressed = UFile::compressData(sampleData(), static_cast<qint32>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UFile::uncompressDataToData(compressed));
    state.SetBytesProcessed(state.iterations() * sampleData().size());
}

void BM_rawUncompress(benchmark::State& state)
{
    const QByteArray compressed = UFile::compressData(sampleData(), static_cast<qint32>(state.range(0)));
    for (auto _ : state) {
        std::vector<Bytef> output(static_cast<size_t>(sampleData().size()));
        uLongf size = output.size();
        uncompress(output.data(), &size, reinterpret_cast<const Bytef*>(compressed.constData()),
                   static_cast<uLong>(compressed.size() - 4));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * sampleData().size());
}

BENCHMARK(BM_compressData)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rawCompress2)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_uncompressDataToData)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rawUncompress)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
