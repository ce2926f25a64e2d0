#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {

// A folder "Name.app" holding Contents/Info.plist and Contents/Resources/. The build lays the
// executable out that way, so the running application has a main bundle on every platform.
class Bundle
{
public:
    // The running application's bundle: the .app folder around Contents/MacOS/<executable>, or,
    // for an executable outside a bundle, the folder that holds it (with no information keys).
    static Bundle main();
    // Tests point the main bundle at a bundle they built; an empty path restores the real one.
    static void setMainBundlePath(const QString& path);

    // The bundle at a folder, or nothing when no folder exists there.
    static std::optional<Bundle> at(const QString& path);

    QString path() const { return _path; }
    const QVariantMap& infoDictionary() const { return _info; }
    // The text of an information key; a null QString when the key is absent or not a text.
    QString infoText(const QString& key) const;
    QString bundleIdentifier() const { return infoText(QStringLiteral("CFBundleIdentifier")); }

private:
    explicit Bundle(const QString& path);

    QString _path;
    QVariantMap _info;
};

} // namespace platform
