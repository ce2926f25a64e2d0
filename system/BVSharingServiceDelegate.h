#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>

// Removes the files of a message once the desktop's mail client has them: the client reads an
// attachment after the hand-over returns, so the files go later, on the main event loop.
class BVSharingServiceDelegate final : public QObject
{
public:
    BVSharingServiceDelegate();
    ~BVSharingServiceDelegate() override;

    // The one delegate of the process, made on first use on the main thread and never destroyed.
    static BVSharingServiceDelegate& sharedObject();

    // The mail client took these items: each local file among them is removed once the delay has passed;
    // other items are passed over. May be called from any thread.
    void sharingServiceDidShareItems(const QList<QUrl>& items);
    // Schedules the removal of the file on the main event loop after the delay; from any thread.
    void _removeItemOnMainThreadAfterDelay(const QUrl& url);
    // Removes the file or folder now; a failure is written on the console.
    void _removeItemAtURL(const QUrl& url);

    // 30 seconds unless changed: time enough for a mail client to read its attachments.
    void setRemovalDelay(std::chrono::milliseconds delay) { _removalDelay = delay; }

private:
    std::chrono::milliseconds _removalDelay{30000};
};
