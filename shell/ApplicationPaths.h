#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Application bundles found by bundle identifier, preferring the copies installed in the maker's
// folder "BRENVIK" of the system's applications folder.
namespace BVAdditions {

// Every copy of the application that the system's applications folders hold, in scan order.
QStringList bvURLsForApplicationWithBundleIdentifier(const QString& bundleIdentifier);

// The last copy in the maker's folder (or one folder below it), else the first copy directly in the
// system's applications folder; copies anywhere else are never chosen. Null when there is none.
QString bvBestPathForApplicationWithBundleIdentifier(const QString& bundleIdentifier);
QString bvPathWithBundleIdentifier(const QString& bundleIdentifier);

QString bvBundleIdentifierWithPath(const QString& path);

// The path of the maker's application with that key (its bundle identifier is the maker's prefix and
// the key), or null when it is not installed.
QString bvApplicationPath(QStringView key);

// The running application's bundle.
QString bvCurrentApplicationPath();

// Documentation shipped inside an application's bundle (its resources) or in the folder that holds it.
// Each answers null when there is none; the forms without an identifier are for the running application.
QString bvPathForGuides();
QString bvPathForGuidesWithBundleIdentifier(const QString& bundleIdentifier);
// The guides folder, the name appended with the extension "pdf"; whether that guide exists is not asked.
QString bvPathForGuideWithName(const QString& name);
QString bvPathForGuideWithName(const QString& name, const QString& bundleIdentifier);
// The what's-new page.
QString bvPathForQdN();
QString bvPathForQdNWithBundleIdentifier(const QString& bundleIdentifier);
QString bvPathForImport();
QString bvPathForImporWithBundleIdentifier(const QString& bundleIdentifier);
// Only the applications whose row names a scripts folder have one.
QString bvPathForScripts();
QString bvPathForScriptsWithBundleIdentifier(const QString& bundleIdentifier);

} // namespace BVAdditions
