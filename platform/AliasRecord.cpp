#include "platform/AliasRecord.h"

#ifdef Q_OS_MACOS
#include <CoreFoundation/CoreFoundation.h>
#endif

namespace platform {

QString resolveAliasRecord([[maybe_unused]] const QByteArray& record)
{
#ifdef Q_OS_MACOS
    CFDataRef alias = record.toCFData();
    CFDataRef bookmark = CFURLCreateBookmarkDataFromAliasRecord(kCFAllocatorDefault, alias);
    CFRelease(alias);
    if (!bookmark)
        return {};
    Boolean stale = false;
    CFURLRef url = CFURLCreateByResolvingBookmarkData(kCFAllocatorDefault, bookmark, kCFBookmarkResolutionWithoutUIMask,
                                                      nullptr, nullptr, &stale, nullptr);
    CFRelease(bookmark);
    if (!url)
        return {};
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    CFRelease(url);
    if (!path)
        return {};
    const QString result = QString::fromCFString(path);
    CFRelease(path);
    return result;
#else
    return {};
#endif
}

} // namespace platform
