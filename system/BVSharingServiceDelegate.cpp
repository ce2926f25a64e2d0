#include "system/BVSharingServiceDelegate.h"

#include "base/Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

BVSharingServiceDelegate::BVSharingServiceDelegate() = default;

BVSharingServiceDelegate::~BVSharingServiceDelegate()
{
    logConsole("dealloc BVSharingServiceDelegate");
}

BVSharingServiceDelegate& BVSharingServiceDelegate::sharedObject()
{
    // Never deleted: its removals stay pending until the process ends.
    static BVSharingServiceDelegate* const shared = [] {
        auto* delegate = new BVSharingServiceDelegate;
        if (QCoreApplication::instance())
            delegate->moveToThread(QCoreApplication::instance()->thread());
        return delegate;
    }();
    return *shared;
}

void BVSharingServiceDelegate::sharingServiceDidShareItems(const QList<QUrl>& items)
{
    for (const QUrl& item : items) {
        if (item.isLocalFile())
            _removeItemOnMainThreadAfterDelay(item);
    }
}

void BVSharingServiceDelegate::_removeItemOnMainThreadAfterDelay(const QUrl& url)
{
    // A timer only runs on a thread with an event loop: the timer is started on this object's (main)
    // thread, at once from there, at its next turn from any other thread.
    QMetaObject::invokeMethod(
        this, [this, url] { QTimer::singleShot(_removalDelay, this, [this, url] { _removeItemAtURL(url); }); });
}

void BVSharingServiceDelegate::_removeItemAtURL(const QUrl& url)
{
    const QString path = url.toLocalFile();
    const QFileInfo item(path);
    QString failure;
    if (item.isDir() && !item.isSymLink()) {
        if (!QDir(path).removeRecursively())
            failure = QStringLiteral("the folder or part of it could not be removed");
    } else {
        QFile file(path);
        if (!file.remove())
            failure = file.errorString();
    }
    if (!failure.isNull())
        logConsole("### Failed to remove item at URL “%@” (%@)", url.toString(), failure);
}
