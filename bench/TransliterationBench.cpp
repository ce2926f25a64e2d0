#include "strings/Transliteration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <clocale>
#include <cstdio>
#include <iconv.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A paragraph of French prose, dense in accents, ligatures and typographic apostrophes, repeated to
// about 4 MB.
const QString& corpus()
{
    static const QString text = [] {
        const QString paragraph = QStringLiteral(
            "L’été dernier, à Montréal comme à Besançon, les élèves de l’école hôtelière ont préparé une crème "
            "brûlée, des œufs à la coque et un bœuf bourguignon pour la fête de Noël. Le maître d’hôtel, très "
            "ému, a déclaré : « Ça, c’est du cœur à l’ouvrage ! » Françoise, déçue par la pâte feuilletée trop "
            "cuite, a goûté le gâteau aux noix, puis s’est réjouie : la première récolte de mûres a coûté "
            "12,50 € le kilo. Où êtes-vous allés après la représentation à l’Opéra-Comique ? Nous avons "
            "flâné le long des quais, près de l’île Saint-Louis, jusqu’à la Cité.\n");
        QString repeated;
        while (repeated.size() < 4'000'000)
            repeated += paragraph;
        return repeated;
    }();
    return text;
}

const QByteArray& corpusUtf8()
{
    static const QByteArray bytes = corpus().toUtf8();
    return bytes;
}

void BM_bxASCIIString(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StringUtil::bxASCIIString(corpus()));
    state.SetBytesProcessed(state.iterations() * corpusUtf8().size());
}

// glibc's transliteration, from the UTF-8 bytes to bytes: the texts on either side are not even made.
void BM_iconvTranslit(benchmark::State& state)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
    if (converter == iconv_t(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::string output(corpusUtf8().size() * 2, '\0');
    for (auto _ : state) {
        char* in = const_cast<char*>(corpusUtf8().constData());
        size_t inLeft = corpusUtf8().size();
        char* out = output.data();
        size_t outLeft = output.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(output.data());
    }
    iconv_close(converter);
    state.SetBytesProcessed(state.iterations() * corpusUtf8().size());
}

// ICU rewrites the text in place, which costs time in the length of what follows each replacement:
// it is given the corpus one paragraph at a time, as it would be used on a field or a line.
void BM_icuLatinAscii(benchmark::State& state)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        state.SkipWithError("no Latin-ASCII transliterator");
        return;
    }
    std::vector<icu::UnicodeString> paragraphs;
    for (const QString& line : corpus().split(u'\n'))
        paragraphs.emplace_back(reinterpret_cast<const UChar*>(line.utf16()), int32_t(line.size()));
    for (auto _ : state) {
        for (const icu::UnicodeString& paragraph : paragraphs) {
            icu::UnicodeString text = paragraph;
            transliterator->transliterate(text);
            benchmark::DoNotOptimize(text.getBuffer());
        }
    }
    state.SetBytesProcessed(state.iterations() * corpusUtf8().size());
}

BENCHMARK(BM_bxASCIIString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iconvTranslit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_icuLatinAscii)->Unit(benchmark::kMillisecond);

// The console report, and the time of each benchmark kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.seconds;
    const auto timeOf = [&times](const std::string& name) {
        const auto found = times.lower_bound(name);
        return found != times.end() && found->first.starts_with(name) ? found->second : 0.0;
    };
    const double ours = timeOf("BM_bxASCIIString");
    for (const char* other : {"BM_iconvTranslit", "BM_icuLatinAscii"}) {
        if (ours > 0 && timeOf(other) > 0)
            std::printf("bxASCIIString is %.1fx as fast as %s\n", timeOf(other) / ours, other + 3);
    }
    return 0;
}
