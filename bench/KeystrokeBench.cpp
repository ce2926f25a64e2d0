#include "calculator/WMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// A digit typed into the distance field of the real calculator window, until the amount label has
// been repainted with the new amount. Between keystrokes, untimed, a backspace takes the digit away.
void BM_digitToAmount(benchmark::State& state)
{
    auto* controller = new WMain(); // owns itself: goes when its window closes
    QWidget* window = controller->window();
    window->show();
    auto* distance = window->findChild<QLineEdit*>(QStringLiteral("oKm"));
    auto* amount = window->findChild<QLabel*>(QStringLiteral("oResult"));
    if (!distance || !amount) {
        state.SkipWithError("the window has no distance field or amount label");
        return;
    }
    QTest::keyClicks(distance, QStringLiteral("1200"));
    QApplication::processEvents();
    const QString shortAmount = amount->text();
    QTest::keyClick(distance, Qt::Key_0);
    const QString longAmount = amount->text();
    if (shortAmount == longAmount) {
        state.SkipWithError("the amount does not change with the distance");
        return;
    }

    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(distance, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();

        QTest::keyClick(distance, Qt::Key_0);
        QApplication::processEvents(); // the label's repaint
        if (amount->text() != longAmount) {
            state.SkipWithError("the amount label did not show the new amount");
            break;
        }
    }
    window->close();
}
BENCHMARK(BM_digitToAmount)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The window remembers its choices in the user defaults: keep the user's own file out of reach.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
