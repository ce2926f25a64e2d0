#pragma once

#include <QString>
#include <QStringList>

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

// The maker's update application.
QString bvMiseAJourPath();

} // namespace BVAdditions
