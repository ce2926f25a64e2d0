#include "platform/BundleIcon.h"

#include "platform/Bundle.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace platform {
namespace {

QString namedIconFile(const Bundle& bundle)
{
    const QString name = bundle.infoText(QStringLiteral("CFBundleIconFile"));
    // The name is a file in the bundle's resources, never a path out of them.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".."))
        return {};
    const QString base = bundle.path() + QStringLiteral("/Contents/Resources/") + name;
    if (!QFileInfo(base).suffix().isEmpty() && QFileInfo(base).isFile())
        return base;
    for (const char* extension : {".icns", ".png", ".svg"}) {
        const QString candidate = base + QLatin1String(extension);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace

QIcon bundleIcon(const QString& bundlePath)
{
    const auto bundle = Bundle::at(bundlePath);
    if (!bundle)
        return {};
    const QString file = namedIconFile(*bundle);
    if (!file.isEmpty() && QImageReader(file).canRead())
        return QIcon(file);
    return QFileIconProvider().icon(QFileInfo(bundlePath));
}

} // namespace platform
