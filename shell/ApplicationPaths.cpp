/*
 * Finds installed copies of an application by bundle identifier, and from the chosen copy finds
 * the documentation, import and scripts folders and files that ship with it. A lookup scans each
 * of the system's applications folders a few levels deep and reads each .app's identifier. The
 * best-path function then ranks those hits by where they sit relative to the first applications
 * folder and the maker's folder inside it. Each resource lookup tries the bundle's
 * Contents/Resources first, then (where allowed) the running bundle, then the folder beside the
 * application. It answers null when nothing exists on disk; the forms without an identifier use
 * the running bundle's identifier.
 */
#include "shell/ApplicationPaths.h"

#include "platform/Bundle.h"
#include "platform/SystemFacts.h"
#include "shell/MakerAddresses.h"
#include "shell/SiblingApplications.h"

#include <QDir>
#include <QFileInfo>

namespace BVAdditions {
namespace {

// The maker's folder may hold an application one folder down, so bundles are looked for this deep.
constexpr int kScanDepth = 3;

// Walks the folder depth-first in name order, skipping symbolic links, and appends each .app whose
// identifier matches. A .app is never entered, so bundles inside a bundle are not found. Other
// folders are entered while depth exceeds 1: with kScanDepth 3, applications/X/Y/C.app is seen but
// applications/X/Y/Z/D.app is not.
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
    // Cleans the path and splits it, keeping a leading "/" element so that paths compare by whole
    // folder names: "/Applications//Foo.app/" gives ["/", "Applications", "Foo.app"].
    QStringList components = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    components.prepend(QStringLiteral("/"));
    return components;
}

bool startsWith(const QStringList& components, const QStringList& prefix)
{
    // Compares whole components, so a folder named "Applications2" does not count as lying inside
    // "Applications".
    return components.size() >= prefix.size() && components.mid(0, prefix.size()) == prefix;
}

QString existing(const QString& path)
{
    // Answers null rather than empty when nothing is there, which is what callers test with
    // isNull.
    return QFileInfo::exists(path) ? path : QString();
}

// The resource in the application's bundle; in the running application's own bundle when the application
// has none and the caller allows it.
QString resourcePath(const QString& applicationPath, const QString& resource, bool inRunningBundleOtherwise)
{
    QString bundlePath;
    if (const auto bundle = platform::Bundle::at(applicationPath))
        bundlePath = bundle->path();
    else if (inRunningBundleOtherwise)
        bundlePath = platform::Bundle::main().path();
    // Covers a path that names no bundle while the running-bundle fallback is off; no resource is
    // looked up then.
    if (bundlePath.isEmpty())
        return {};
    // A bundle at /Applications/A.app with "Guides" gives
    // /Applications/A.app/Contents/Resources/Guides, but only when that exists.
    return existing(bundlePath + QStringLiteral("/Contents/Resources/") + resource);
}

// The entry of that name in the folder that holds the application, when it exists.
QString besideApplication(const QString& applicationPath, const QString& name)
{
    if (applicationPath.isEmpty())
        return {};
    // This is the parent folder of the application. An empty name asks for that folder itself,
    // e.g. /Applications/Suite for /Applications/Suite/A.app.
    const QString folder = QFileInfo(applicationPath).path();
    return existing(name.isEmpty() ? folder : folder + QLatin1Char('/') + name);
}

QString runningBundleIdentifier()
{
    return platform::Bundle::main().bundleIdentifier();
}

} // namespace

QStringList bvURLsForApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    QStringList found;
    // Hits accumulate in the order of the system's folders, each folder scanned in name order; the
    // ranking below depends on this order.
    for (const QString& folder : platform::SystemFacts::current().applicationFolders())
        collectBundles(folder, kScanDepth, bundleIdentifier, found);
    return found;
}

QString bvBestPathForApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    const QStringList systemFolders = platform::SystemFacts::current().applicationFolders();
    // With no applications folder there is nothing to rank against.
    if (systemFolders.isEmpty())
        return {};
    const QStringList applications = componentsOf(systemFolders.first());
    const QStringList makerFolder = applications + QStringList{QStringLiteral("BRENVIK")};

    QString choice;
    for (const QString& path : bvURLsForApplicationWithBundleIdentifier(bundleIdentifier)) {
        const QStringList components = componentsOf(path);
        const qsizetype belowMaker = components.size() - makerFolder.size();
        // A belowMaker of 1 is a bundle directly in the maker's folder, and 2 is one folder below
        // it. Each such hit overwrites the choice, so the last one in scan order wins. A bundle
        // directly in the applications folder (one component more than it) is taken only while
        // nothing is chosen, and a later maker's-folder hit still replaces it.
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
    // Null when no bundle is found at the path.
    return bundle ? bundle->bundleIdentifier() : QString();
}

QString bvApplicationPath(QStringView key)
{
    // The key is appended to the maker's prefix exactly as written, with no separator added.
    return bvPathWithBundleIdentifier(maker::bundleIdentifierPrefix() + key.toString());
}

QString bvCurrentApplicationPath()
{
    return platform::Bundle::main().path();
}

QString bvPathForGuides()
{
    return bvPathForGuidesWithBundleIdentifier(runningBundleIdentifier());
}

QString bvPathForGuidesWithBundleIdentifier(const QString& bundleIdentifier)
{
    const QString folderName = QStringLiteral("Guides");
    const QString application = bvPathWithBundleIdentifier(bundleIdentifier);
    // When no bundle is found at the application's path, the running bundle's Guides folder is
    // tried.
    const QString resource = resourcePath(application, folderName, true);
    if (!resource.isNull())
        return resource;
    const siblings::Sibling* row = siblings::withBundleIdentifier(bundleIdentifier);
    // A sibling row with guidesBeside makes the application's own folder the guides folder;
    // otherwise the Guides folder beside the application is used. It is null when the application
    // was not found.
    return besideApplication(application, row && row->guidesBeside ? QString() : folderName);
}

QString bvPathForGuideWithName(const QString& name)
{
    return bvPathForGuideWithName(name, runningBundleIdentifier());
}

QString bvPathForGuideWithName(const QString& name, const QString& bundleIdentifier)
{
    const QString guides = bvPathForGuidesWithBundleIdentifier(bundleIdentifier);
    if (guides.isNull())
        return {};
    // For "Manual" this gives <guides>/Manual.pdf, whether or not that file exists.
    return guides + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

QString bvPathForQdN()
{
    return bvPathForQdNWithBundleIdentifier(runningBundleIdentifier());
}

QString bvPathForQdNWithBundleIdentifier(const QString& bundleIdentifier)
{
    const QString page = QStringLiteral("Quoi de neuf ?.html");
    const QString application = bvPathWithBundleIdentifier(bundleIdentifier);
    // Unlike guides, import and scripts, the page is never taken from the running bundle.
    const QString resource = resourcePath(application, page, false);
    return resource.isNull() ? besideApplication(application, page) : resource;
}

QString bvPathForImport()
{
    return bvPathForImporWithBundleIdentifier(runningBundleIdentifier());
}

QString bvPathForImporWithBundleIdentifier(const QString& bundleIdentifier)
{
    const QString folderName = QStringLiteral("Import");
    const QString application = bvPathWithBundleIdentifier(bundleIdentifier);
    const QString resource = resourcePath(application, folderName, true);
    return resource.isNull() ? besideApplication(application, folderName) : resource;
}

QString bvPathForScripts()
{
    return bvPathForScriptsWithBundleIdentifier(runningBundleIdentifier());
}

QString bvPathForScriptsWithBundleIdentifier(const QString& bundleIdentifier)
{
    const siblings::Sibling* row = siblings::withBundleIdentifier(bundleIdentifier);
    // Applications without a sibling row, or whose row yields a null folder name, have no scripts,
    // and no search is made for them.
    const QString folderName = row ? siblings::scriptsFolderName(*row) : QString();
    if (folderName.isNull())
        return {};
    const QString application = bvPathWithBundleIdentifier(bundleIdentifier);
    const QString resource = resourcePath(application, folderName, true);
    return resource.isNull() ? besideApplication(application, folderName) : resource;
}

} // namespace BVAdditions
