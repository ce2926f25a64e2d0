#include "platform/MountTable.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <array>

#ifdef Q_OS_MACOS
#include <sys/mount.h>
#include <sys/param.h>
#endif

namespace platform {

namespace {

// The kernel writes a space, tab, newline or backslash of a mount point as "\" and three octal digits.
QByteArray unescapedMountPoint(QByteArrayView field)
{
    QByteArray result;
    result.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            result.append(char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            result.append(field[i]);
        }
    }
    return result;
}

bool holds(QByteArrayView mountPoint, QByteArrayView path)
{
    if (mountPoint == "/")
        return path.startsWith('/');
    return path.startsWith(mountPoint) && (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

QList<QByteArrayView> fieldsOf(QByteArrayView line)
{
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    while (start <= line.size()) {
        qsizetype end = line.indexOf(' ', start);
        if (end < 0)
            end = line.size();
        if (end > start)
            fields.append(line.sliced(start, end - start));
        start = end + 1;
    }
    return fields;
}

} // namespace

QByteArray mountedFileSystemType(QByteArrayView mountInfo, QByteArrayView path)
{
    // Fields: id, parent id, device, root, mount point, options, optional fields, "-", type, source, ...
    constexpr qsizetype kMountPoint = 4;
    constexpr qsizetype kFirstOptional = 6;
    QByteArray type;
    qsizetype longest = -1;
    qsizetype start = 0;
    while (start < mountInfo.size()) {
        qsizetype end = mountInfo.indexOf('\n', start);
        if (end < 0)
            end = mountInfo.size();
        const QList<QByteArrayView> fields = fieldsOf(mountInfo.sliced(start, end - start));
        start = end + 1;
        const auto separator =
            std::find(fields.begin() + std::min(kFirstOptional, fields.size()), fields.end(), QByteArrayView("-"));
        if (separator == fields.end() || separator + 1 == fields.end())
            continue;
        const QByteArray mountPoint = unescapedMountPoint(fields[kMountPoint]);
        if (mountPoint.size() >= longest && holds(mountPoint, path)) {
            longest = mountPoint.size();
            type = (separator + 1)->toByteArray();
        }
    }
    return type;
}

bool isNetworkFileSystemType(QByteArrayView type)
{
    static constexpr std::array<QByteArrayView, 18> kNetworkTypes = {
        "9p",          "afs",       "ceph",       "cifs",      "davfs",  "fuse.ceph", "fuse.davfs", "fuse.glusterfs",
        "fuse.rclone", "fuse.s3fs", "fuse.sshfs", "glusterfs", "lustre", "ncpfs",     "nfs",        "nfs4",
        "smb3",        "smbfs"};
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), type) != kNetworkTypes.end();
}

bool isOnNetworkVolume(const QString& path)
{
    // Mount points are recorded without links, so a path is compared once its links are resolved.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
#ifdef Q_OS_MACOS
    struct statfs status;
    if (!path.startsWith(QStringLiteral("/Volumes/")) || statfs(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !(status.f_flags & MNT_LOCAL);
#else
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    return isNetworkFileSystemType(mountedFileSystemType(table.readAll(), QFile::encodeName(resolved)));
#endif
}

} // namespace platform
