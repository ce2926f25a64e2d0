#pragma once

#include "platform/Replaceable.h"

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
};

class DesktopWorkspace final : public Workspace
{
public:
    bool openUrl(const QUrl& url) override;
    bool launchApplication(const QString& bundlePath) override;
};

template <> std::unique_ptr<Workspace> Replaceable<Workspace>::makeDefault();

} // namespace platform
