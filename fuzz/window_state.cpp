#include "calculator/WMain.h"
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

QString userDefaultsPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::quietConsole();
    const QString home = fuzz::useTemporaryHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home + QStringLiteral("/.config/Brenvik"));
    userDefaultsPath = home + QStringLiteral("/.config/Brenvik/Odovia.conf");
    static QApplication application(*argc, *argv);
    return 0;
}

// The calculator's remembered choices, read back from a user-defaults file that anything may have
// written: the window always opens, with an amount or "- €", whatever the file holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static qint64 version = 0;
    QFile file(userDefaultsPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qsizetype(size));
    // The settings layer rereads a file only when its time or size changed.
    file.setFileTime(QDateTime::fromSecsSinceEpoch(++version), QFileDevice::FileModificationTime);
    file.close();

    auto* controller = new WMain();
    QWidget* window = controller->window();
    const auto* amount = window->findChild<QLabel*>(QStringLiteral("oResult"));
    FUZZ_CHECK(amount != nullptr);
    FUZZ_CHECK(amount->text().endsWith(QStringLiteral(" €")));
    delete controller;
    return 0;
}
