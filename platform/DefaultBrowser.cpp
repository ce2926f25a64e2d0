#include "platform/DefaultBrowser.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr int kToolMilliseconds = 5000;

// What the desktop tool on the PATH writes, trimmed; "" when it is missing or fails.
QString askDesktopTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(kToolMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The desktop entry ("firefox.desktop") of the handler of web addresses.
QString defaultBrowserEntry()
{
    const QString browser =
        askDesktopTool(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (!browser.isEmpty())
        return browser;
    return askDesktopTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                       QStringLiteral("x-scheme-handler/http")});
}

QImage iconImage(const QString& icon, int size)
{
    if (QDir::isAbsolutePath(icon))
        return QImage(icon);
    return QIcon::fromTheme(icon).pixmap(size, size).toImage();
}

} // namespace

QString desktopEntryIcon(const QByteArray& entry)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        // "Icon[fr]" and the like are other keys.
        if (equals > 0 && line.first(equals).trimmed() == "Icon")
            return QString::fromUtf8(line.sliced(equals + 1).trimmed());
    }
    return QStringLiteral("");
}

QImage defaultBrowserIcon(int size)
{
    const QString entryName = defaultBrowserEntry();
    // A name with a slash would reach outside the applications folders.
    if (entryName.isEmpty() || entryName.contains(u'/'))
        return QImage();
    const QString entryPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryName);
    if (entryPath.isEmpty())
        return QImage();
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly))
        return QImage();
    const QString icon = desktopEntryIcon(entry.read(1 << 20));
    if (icon.isEmpty())
        return QImage();
    const QImage image = iconImage(icon, size);
    if (image.isNull())
        return QImage();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform
