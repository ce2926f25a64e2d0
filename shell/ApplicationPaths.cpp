#include "shell/ApplicationPaths.h"

#include "platform/Bundle.h"
#include "platform/SystemFacts.h"
#include "shell/MakerAddresses.h"

#include <QDir>
#include <QFileInfo>

namespace BVAdditions {
namespace {

// The maker's folder may hold an application one folder down, so bundles are looked for this deep.
constexpr int kScanDepth = 3;

void collectBundles(const QString& folder, int depth, const QString& bundleIdentifier, QStringList& found)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(".app"))) {
            if (bvBundleIdentifierWithPath(entry.absoluteFilePath()) == bundleIdentifier)
                found.append(entry.absoluteFilePath());
        } else if (depth > 1) {
            collectBundles(entry.absoluteFilePath(), depth - 1, bundleIdentifier, found);
        }
    }
}

QStringList componentsOf(const QString& path)
{
    QStringList components = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    components.prepend(QStringLiteral("/"));
    return components;
}

bool startsWith(const QStringList& components, const QStringList& prefix)
{
    return components.size() >= prefix.size() && components.mid(0, prefix.size()) == prefix;
}

} // namespace

QStringList bvURLsForApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    QStringList found;
    for (const QString& folder : platform::SystemFacts::current().applicationFolders())
        collectBundles(folder, kScanDepth, bundleIdentifier, found);
    return found;
}

QString bvBestPathForApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    const QStringList systemFolders = platform::SystemFacts::current().applicationFolders();
    if (systemFolders.isEmpty())
        return {};
    const QStringList applications = componentsOf(systemFolders.first());
    const QStringList makerFolder = applications + QStringList{QStringLiteral("BRENVIK")};

    QString choice;
    for (const QString& path : bvURLsForApplicationWithBundleIdentifier(bundleIdentifier)) {
        const QStringList components = componentsOf(path);
        const qsizetype belowMaker = components.size() - makerFolder.size();
        if (startsWith(components, makerFolder) && (belowMaker == 1 || belowMaker == 2))
            choice = path;
        else if (components.size() == applications.size() + 1 && startsWith(components, applications) &&
                 choice.isNull())
            choice = path;
    }
    return choice;
}

QString bvPathWithBundleIdentifier(const QString& bundleIdentifier)
{
    return bvBestPathForApplicationWithBundleIdentifier(bundleIdentifier);
}

QString bvBundleIdentifierWithPath(const QString& path)
{
    const auto bundle = platform::Bundle::at(path);
    return bundle ? bundle->bundleIdentifier() : QString();
}

QString bvMiseAJourPath()
{
    return bvPathWithBundleIdentifier(maker::bundleIdentifierPrefix() + QStringLiteral("MiseAJour"));
}

} // namespace BVAdditions
