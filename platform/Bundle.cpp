#include "platform/Bundle.h"

#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

QString& mainBundleOverride()
{
    static QString path;
    return path;
}

QString runningBundlePath()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    QDir folder(executableFolder);
    if (folder.dirName() == QLatin1String("MacOS") && folder.cdUp() && folder.dirName() == QLatin1String("Contents") &&
        folder.cdUp() && folder.dirName().endsWith(QLatin1String(".app")))
        return folder.absolutePath();
    return executableFolder;
}

} // namespace

Bundle::Bundle(const QString& path) : _path(path)
{
    QFile info(path + QStringLiteral("/Contents/Info.plist"));
    if (info.open(QIODevice::ReadOnly))
        _info = readPropertyList(info.readAll()).toMap();
}

Bundle Bundle::main()
{
    const QString& override = mainBundleOverride();
    return Bundle(override.isEmpty() ? runningBundlePath() : override);
}

void Bundle::setMainBundlePath(const QString& path)
{
    mainBundleOverride() = path;
}

std::optional<Bundle> Bundle::at(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    return Bundle(QFileInfo(path).absoluteFilePath());
}

QString Bundle::infoText(const QString& key) const
{
    const QVariant value = _info.value(key);
    if (value.typeId() != QMetaType::QString)
        return {};
    return value.toString();
}

} // namespace platform
