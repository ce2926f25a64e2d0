#include "calculator/BatchCommand.h"

#include "calculator/BatchCalculation.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "system/FileReplacement.h"
#include "text/UText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace batchCommand {

namespace {

// Shorter files are done before a bar would be read.
constexpr qint64 kProgressMinBytes = 1 << 22;
constexpr int kProgressWidth = 40;

void printError(const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("odovia : %1\n").arg(message)), stderr);
}

QString versionText()
{
    const platform::Bundle bundle = platform::Bundle::main();
    const QString version = bundle.infoText(QStringLiteral("CFBundleShortVersionString"));
    const QString build = bundle.infoText(QStringLiteral("CFBundleVersion"));
    if (version.isEmpty())
        return QStringLiteral("Odovia");
    return build.isEmpty() ? QStringLiteral("Odovia %1").arg(version)
                           : QStringLiteral("Odovia %1 (%2)").arg(version, build);
}

// A bar on standard error, redrawn only when its percentage moves.
class ProgressBar
{
public:
    void show(qint64 done, qint64 total)
    {
        const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
        if (percent == _percent)
            return;
        _percent = percent;
        const int filled = percent * kProgressWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d %%", QByteArray(filled, '#').constData(),
                     QByteArray(kProgressWidth - filled, ' ').constData(), percent);
        if (percent == 100)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    int _percent = -1;
};

int usageError(const QString& message)
{
    printError(message);
    std::fputs(qPrintable(UText::localizedString(QStringLiteral("kLotUsage")) + QLatin1Char('\n')), stderr);
    return kUsageOrFileError;
}

bool isSameFile(const QString& first, const QString& second)
{
    const QString canonical = QFileInfo(second).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(first).canonicalFilePath() == canonical;
}

int calculate(const QString& inputPath, const QString& outputPath)
{
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        printError(UText::locString(QStringLiteral("kLotLectureImpossible"), inputPath, input.errorString()));
        return kUsageOrFileError;
    }
    if (!outputPath.isNull() && isSameFile(inputPath, outputPath)) {
        printError(UText::locString(QStringLiteral("kLotMemeFichier"), inputPath));
        return kUsageOrFileError;
    }

    BatchCalculation::Progress progress;
    ProgressBar bar;
    if (::isatty(STDERR_FILENO) && input.size() >= kProgressMinBytes)
        progress = [&bar](qint64 done, qint64 total) { bar.show(done, total); };

    BatchSummary summary;
    if (outputPath.isNull()) {
        QFile standardOutput;
        if (!standardOutput.open(stdout, QIODevice::WriteOnly)) {
            printError(standardOutput.errorString());
            return kUsageOrFileError;
        }
        summary = BatchCalculation().run(
            input,
            [&standardOutput](const QByteArray& bytes, QString* error) {
                if (standardOutput.write(bytes) == bytes.size())
                    return true;
                *error = standardOutput.errorString();
                return false;
            },
            progress);
    } else {
        fileReplacement::StreamedReplacement output(outputPath);
        QString error;
        const auto failed = [&outputPath](const QString& reason) {
            printError(UText::locString(QStringLiteral("kLotEcritureImpossible"), outputPath, reason));
            return kUsageOrFileError;
        };
        if (!output.open(&error))
            return failed(error);
        bool writeFailed = false;
        summary = BatchCalculation().run(
            input,
            [&](const QByteArray& bytes, QString* reason) {
                writeFailed = !output.write(bytes.constData(), bytes.size(), reason);
                return !writeFailed;
            },
            progress);
        if (writeFailed)
            return failed(summary.error);
        if (summary.error.isNull() && !output.commit(&error))
            return failed(error);
    }
    if (!summary.error.isNull()) {
        printError(UText::locString(QStringLiteral("kLotFichierIllisible"), inputPath, summary.error));
        return kUsageOrFileError;
    }
    std::fputs(qPrintable(UText::locString(QStringLiteral("kLotBilan"), summary.computed, summary.invalid) +
                          QLatin1Char('\n')),
               stderr);
    return summary.invalid > 0 ? kSomeInvalid : kAllComputed;
}

} // namespace

bool isRequested(int argc, char** argv)
{
    static const QByteArrayList kOptions = {"--batch", "-b",         "--output", "-o",        "--help",
                                            "-h",      "--help-all", "-?",       "--version", "-v"};
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (kOptions.contains(argument.split('=').constFirst()))
            return true;
    }
    return false;
}

int run(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brenvik"));
    QCoreApplication::setApplicationName(QStringLiteral("Odovia"));
    platform::installTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(UText::localizedString(QStringLiteral("kLotDescription")));
    // Qt's own help option describes itself in English.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  UText::localizedString(QStringLiteral("kLotOptionAide")));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption batch({QStringLiteral("b"), QStringLiteral("batch")},
                                   UText::localizedString(QStringLiteral("kLotOptionBatch")),
                                   UText::localizedString(QStringLiteral("kLotFichierCSV")));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    UText::localizedString(QStringLiteral("kLotOptionSortie")),
                                    UText::localizedString(QStringLiteral("kLotFichierResultat")));
    parser.addOption(batch);
    parser.addOption(output);

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return kAllComputed;
    }
    if (parser.isSet(version)) {
        std::fputs(qPrintable(versionText() + QLatin1Char('\n')), stdout);
        return kAllComputed;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            UText::locString(QStringLiteral("kLotArgumentInattendu"), parser.positionalArguments().first()));
    if (!parser.isSet(batch) || parser.value(batch).isEmpty())
        return usageError(UText::localizedString(QStringLiteral("kLotFichierManquant")));
    const QString outputPath = parser.isSet(output) ? parser.value(output) : QString();
    if (!outputPath.isNull() && outputPath.isEmpty())
        return usageError(UText::localizedString(QStringLiteral("kLotSortieManquante")));
    return calculate(parser.value(batch), outputPath);
}

} // namespace batchCommand
