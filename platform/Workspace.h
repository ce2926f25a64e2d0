#pragma once

#include "platform/Replaceable.h"

#include <QDBusConnection>
#include <QString>
#include <QUrl>

namespace platform {

// Opens URLs in the user's default handlers and launches other applications.
class Workspace : public Replaceable<Workspace>
{
public:
    virtual ~Workspace() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // Launches the application bundle at the path (or brings its running copy forward).
    virtual bool launchApplication(const QString& bundlePath) = 0;
    // Shows the folder in the desktop's file manager, with the item selected when one is given.
    virtual bool showInFileManager(const QString& folder, const QString& item) = 0;
};

class DesktopWorkspace final : public Workspace
{
public:
    bool openUrl(const QUrl& url) override;
    bool launchApplication(const QString& bundlePath) override;
    bool showInFileManager(const QString& folder, const QString& item) override;
};

template <> std::unique_ptr<Workspace> Replaceable<Workspace>::makeDefault();

// Asks the desktop's file manager on the bus (its FileManager1 interface) to show the folder, or the item
// selected in its folder; answers whether it did.
bool showWithFileManager(const QDBusConnection& bus, const QString& folder, const QString& item);

} // namespace platform
