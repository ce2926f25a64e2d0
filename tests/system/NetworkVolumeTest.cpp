/*
 * Checks how a file system type is found for a path from mount-table text in the kernel's
 * mountinfo format, and whether that type counts as a network one. Each table case hands a table
 * and a path to platform::mountedFileSystemType and compares its answer with the expected type,
 * then passes that answer to isNetworkFileSystemType. Two further tests use the real machine:
 * UFile::isNetworkVolume must say no for local paths, and the parser, run on this process's own
 * mount table, must agree with findmnt.
 */
#include "platform/MountTable.h"
#include "support/Isolation.h"
#include "system/UFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// A machine's mount table as the kernel writes it, with a local root and home.
const char* const kLocalMounts = "22 28 0:21 / /proc rw,relatime shared:12 - proc proc rw\n"
                                 "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                 "31 28 8:2 / /home rw,relatime shared:2 - ext4 /dev/sda2 rw\n";

// One table case. The name becomes the test's suffix, the table is mountinfo text, the path is the
// file asked about, the type is the expected answer (empty when no line covers the path), and
// network says whether that type is a network one.
struct MountCase
{
    const char* name;
    // A QByteArray rather than a C string, so that cases can append lines to kLocalMounts.
    QByteArray table;
    const char* path;
    const char* type;
    bool network;
};

// Traced expectations: /mnt/nas does not cover /mnt/nas2, so that path falls back to / (ext4). The
// deeper /srv/cache (tmpfs) beats /srv (nfs). Of two mounts on /mnt, the later line wins. \040 in
// a mount point is a space. Lines without the " - " separator, lines with too few fields and blank
// lines are skipped. A last line with no newline still counts.
const MountCase kMounts[] = {
    {"LocalRoot", kLocalMounts, "/etc/passwd", "ext4", false},
    {"EmptyTable", "", "/etc/passwd", "", false},
    {"NfsHome",
     QByteArray(kLocalMounts) + "40 31 0:50 /export/lea /home/lea rw shared:30 - nfs4 nas:/export/lea rw,vers=4.2\n",
     "/home/lea/Documents/frais.pdf", "nfs4", true},
    {"MountPointItself", QByteArray(kLocalMounts) + "40 28 0:51 / /mnt/nas rw - cifs //nas/partage rw\n", "/mnt/nas",
     "cifs", true},
    {"SiblingWithLongerName", QByteArray(kLocalMounts) + "40 28 0:51 / /mnt/nas rw - cifs //nas/partage rw\n",
     "/mnt/nas2/frais.pdf", "ext4", false},
    {"LocalMountInsideNetworkOne",
     QByteArray(kLocalMounts) + "40 28 0:52 / /srv rw - nfs nas:/srv rw\n41 40 0:53 / /srv/cache rw - tmpfs tmpfs rw\n",
     "/srv/cache/a", "tmpfs", false},
    {"LaterMountHidesEarlier",
     QByteArray(kLocalMounts) +
         "40 28 0:52 / /mnt rw - tmpfs tmpfs rw\n41 28 0:54 / /mnt rw - fuse.sshfs lea@poste: rw\n",
     "/mnt/x", "fuse.sshfs", true},
    {"EscapedSpaceInMountPoint",
     QByteArray(kLocalMounts) + "40 28 0:55 / /media/Mes\\040Documents rw - smb3 //nas/docs rw\n",
     "/media/Mes Documents/f", "smb3", true},
    {"ManyOptionalFields",
     QByteArray(kLocalMounts) + "40 28 0:56 / /net rw shared:7 master:3 propagate_from:2 - 9p share rw\n", "/net/f",
     "9p", true},
    {"DamagedLinesIgnored", QByteArray(kLocalMounts) + "40 28 0:57 / /mnt rw nfs nas:/x rw\n41 28 / /opt -\n\n   \n",
     "/mnt/x", "ext4", false},
    {"NoTrailingNewline", "28 1 8:1 / / rw - ceph 10.0.0.1:/ rw", "/var/f", "ceph", true},
};

class MountTable : public IsolatedTest, public ::testing::WithParamInterface<MountCase>
{
};

TEST_P(MountTable, TheLongestMountPointHoldingThePathDecides)
{
    const QByteArray type = platform::mountedFileSystemType(GetParam().table, GetParam().path);
    EXPECT_EQ(type, GetParam().type);
    // The network verdict is taken from the parsed type, so a wrong type fails both expectations.
    EXPECT_EQ(platform::isNetworkFileSystemType(type), GetParam().network);
}

INSTANTIATE_TEST_SUITE_P(System, MountTable, ::testing::ValuesIn(kMounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, RealLocalPathsAreNotNetworkVolumes)
{
    // A missing file under a local folder and a null path must both answer false, not fail.
    EXPECT_FALSE(UFile::isNetworkVolume("/"));
    EXPECT_FALSE(UFile::isNetworkVolume(home()));
    EXPECT_FALSE(UFile::isNetworkVolume(home() + "/missing"));
    EXPECT_FALSE(UFile::isNetworkVolume(QString()));
}

// The system's own mount finder is the peer for the real table.
TEST_F(IsolatedTest, RealMountTableAgreesWithTheSystemsMountFinder)
{
    QFile table("/proc/self/mountinfo");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << table.errorString().toStdString();
    const QByteArray mounts = table.readAll();
    // The canonical path resolves links, so the path compared is the one the mount table holds.
    for (const QString& path : {QStringLiteral("/"), QFileInfo(home()).canonicalFilePath()}) {
        QProcess finder;
        // Asks findmnt for just the FSTYPE column, with no heading, for the file system that holds
        // the target.
        finder.start("findmnt", {"--noheadings", "--output", "FSTYPE", "--target", path});
        // waitForFinished answers false when findmnt cannot be started, and the test is then
        // skipped rather than failed.
        if (!finder.waitForFinished())
            GTEST_SKIP() << "no findmnt on this machine";
        // trimmed drops findmnt's trailing newline, so the two answers can be compared byte for
        // byte.
        EXPECT_EQ(platform::mountedFileSystemType(mounts, QFile::encodeName(path)),
                  finder.readAllStandardOutput().trimmed())
            << path.toStdString();
    }
}

} // namespace
