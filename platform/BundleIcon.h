#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The icon the desktop shows for an application bundle: the image its Info.plist names
// ("CFBundleIconFile", with or without its extension) in Contents/Resources, else the file icon of the
// folder; a null icon when there is none.
QIcon bundleIcon(const QString& bundlePath);

} // namespace platform
