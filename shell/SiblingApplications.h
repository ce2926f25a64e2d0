#pragma once

#include <QString>
#include <QStringView>

#include <span>

// The maker's applications that every application of the family knows: the launcher menu lists them,
// the online help asks for their versions, and their documentation folders are found through them.
namespace siblings {

struct Sibling
{
    // The bundle identifier is the maker's prefix followed by the key.
    QStringView key;
    // The row's place in the launcher menu; kNotListed when it is not in it.
    qint32 launcherPosition;
    // The row's number in the online help's version list; kNotListed when it is not in it.
    qint32 helpNumber;
    // The application's scripts folder is called "<key> Scripts".
    bool hasScriptsFolder;
    // Its guides lie in the folder that holds the application instead of a "Guides" folder there.
    bool guidesBeside;
};

constexpr qint32 kNotListed = -1;
// The launcher menu's rows, the backup and update applications last.
constexpr qint32 kLauncherCount = 42;

std::span<const Sibling> all();
const Sibling* withKey(QStringView key);
const Sibling* withBundleIdentifier(const QString& bundleIdentifier);
// The row at that launcher position; null outside the launcher.
const Sibling* atLauncherPosition(qint64 position);

QString bundleIdentifier(const Sibling& sibling);
// Null for a row without a scripts folder.
QString scriptsFolderName(const Sibling& sibling);

const Sibling& backupApplication();
const Sibling& updateApplication();
// The file names their bundles end with, the update's "à" decomposed as the system writes file names.
QString backupBundleEnding();
QString updateBundleEnding();

} // namespace siblings
