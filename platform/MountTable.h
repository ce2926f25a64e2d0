#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The file-system type of the mount that holds the path (absolute, links resolved), from the text of a
// Linux mount-information table (/proc/<pid>/mountinfo): the mount point that is the longest prefix of
// the path, the later line among equals since a later mount hides an earlier one. Empty when none holds it.
QByteArray mountedFileSystemType(QByteArrayView mountInfo, QByteArrayView path);

// YES for the types of file systems served over the network (NFS, SMB, SSHFS, ...).
bool isNetworkFileSystemType(QByteArrayView type);

// YES when the path exists and lies on a file system served over the network: on macOS a volume under
// "/Volumes/" that the system does not flag as local, on Linux a mount of a network type.
bool isOnNetworkVolume(const QString& path);

} // namespace platform
