/*
 * Implements UFile's file operations on POSIX calls: reading and writing an item's attributes as a
 * QVariantMap keyed by fileAttributes, copying, moving, removing and listing items, and describing
 * the root volume. Each path is turned into local 8-bit bytes by encoded() before a system call,
 * and the lstat, statx, lchown and utimensat calls act on a link itself rather than its target.
 * attributesOfItemAtPath and setAttributes are paired: what one reads under a key the other can
 * write, except the creation date. The creator and type codes travel as four bytes in platform
 * file marks. Copying recurses through contentsOfDirectoryAtPath, and moving falls back on copying
 * then removing when the two paths are on different volumes.
 */
#include "system/FileAttributeKeys.h"
#include "system/UFile.h"

#include "platform/ExtendedAttributes.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Fills a statx for the item itself, not a link's target, and asks for the birth time beside the
// basic fields; any failure of the call, such as a missing path, gives nullopt.
std::optional<struct statx> itemStatus(const QString& path)
{
    struct statx status
    {
    };
    if (statx(AT_FDCWD, encoded(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    return status;
}

// Uses lstat, so a link whose target is gone still counts as present; the copy and move code
// relies on this so that nothing at the path, link or not, is written over.
bool exists(const QString& path)
{
    struct stat status
    {
    };
    return lstat(encoded(path).constData(), &status) == 0;
}

// Keeps millisecond precision and drops the rest of the nanoseconds: 10 s and 999999999 ns give
// 10999 ms.
QDateTime dateOf(const struct statx_timestamp& time)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

// Any type not listed, such as a named pipe, reads as kTypeUnknown.
const QString& typeOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return fileAttributes::kTypeRegular;
    case S_IFDIR:
        return fileAttributes::kTypeDirectory;
    case S_IFLNK:
        return fileAttributes::kTypeSymbolicLink;
    case S_IFSOCK:
        return fileAttributes::kTypeSocket;
    case S_IFCHR:
        return fileAttributes::kTypeCharacterSpecial;
    case S_IFBLK:
        return fileAttributes::kTypeBlockSpecial;
    default:
        return fileAttributes::kTypeUnknown;
    }
}

// Looks the name up in the reentrant form with a 4096-byte buffer; an unknown id, a failed lookup
// or a buffer too small gives a null QString, which attributesOfItemAtPath takes as no name at
// all.
QString userName(uid_t user)
{
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(user, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

QString groupName(gid_t group)
{
    struct group entry
    {
    };
    struct group* found = nullptr;
    char buffer[4096];
    if (getgrgid_r(group, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->gr_name);
}

// A four-character code is kept as its characters, most significant first.
QByteArray codeCharacters(quint32 code)
{
    // A zero code is written as an empty value, which codeOf reads back as no code.
    if (code == 0)
        return {};
    // 0x01020304 gives the bytes 0x01, 0x02, 0x03, 0x04 in that order.
    const char characters[] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QByteArray(characters, 4);
}

std::optional<qint64> codeOf(const std::optional<QByteArray>& characters)
{
    // Any value other than exactly four bytes, empty included, counts as no code.
    if (!characters || characters->size() != 4)
        return std::nullopt;
    // Each byte is widened through quint8 so a byte above 0x7F carries no sign into the shifts;
    // the bytes 0x01 0x02 0x03 0x04 give 0x01020304.
    const auto byte = [&characters](int i) { return quint32(quint8(characters->at(i))); };
    return qint64(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
}

// A file system that keeps no marks holds no marks to lose: only a refusal is a failure.
bool setMark(const QString& path, platform::FileMark mark, const QByteArray& value)
{
    return platform::setFileMark(path, mark, value) != platform::FileMarkOutcome::Failed;
}

// Accepts whatever QVariant can turn into a 64-bit integer; anything else gives nullopt, so the
// setters fail before touching the item.
std::optional<qint64> wholeNumber(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

bool setOwners(const QString& path, const QVariantMap& attributes)
{
    const bool hasOwner = attributes.contains(fileAttributes::kOwnerAccountID);
    const bool hasGroup = attributes.contains(fileAttributes::kGroupOwnerAccountID);
    if (!hasOwner && !hasGroup)
        return true;
    // A side not given becomes -1, which lchown takes as leaving that id unchanged; giving neither
    // key makes no call at all.
    const std::optional<qint64> owner =
        hasOwner ? wholeNumber(attributes.value(fileAttributes::kOwnerAccountID)) : std::optional<qint64>(-1);
    const std::optional<qint64> group =
        hasGroup ? wholeNumber(attributes.value(fileAttributes::kGroupOwnerAccountID)) : std::optional<qint64>(-1);
    // A value that is not a whole number fails before any change is made.
    if (!owner || !group)
        return false;
    return lchown(encoded(path).constData(), uid_t(*owner), gid_t(*group)) == 0;
}

bool setPermissions(const QString& path, const QVariantMap& attributes)
{
    if (!attributes.contains(fileAttributes::kPosixPermissions))
        return true;
    const std::optional<qint64> mode = wholeNumber(attributes.value(fileAttributes::kPosixPermissions));
    // Any value from 0 to 07777 is taken, so the set-user-ID, set-group-ID and sticky bits can be
    // given along with the nine access bits.
    if (!mode || *mode < 0 || *mode > 07777)
        return false;
    return chmod(encoded(path).constData(), mode_t(*mode)) == 0;
}

bool setModificationDate(const QString& path, const QVariantMap& attributes)
{
    if (!attributes.contains(fileAttributes::kModificationDate))
        return true;
    const QDateTime date = attributes.value(fileAttributes::kModificationDate).toDateTime();
    if (!date.isValid())
        return false;
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    // Splits the milliseconds so the remainder stays non-negative, as timespec needs: -1500 ms
    // gives seconds -1 and rest -500, then seconds -2 and rest 500, which is -1.5 s.
    qint64 seconds = milliseconds / 1000;
    qint64 rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // The access time is given UTIME_OMIT so it stays as it was; only the modification time
    // changes, and on the link itself when the path is one.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), long(rest * 1000000)}};
    return utimensat(AT_FDCWD, encoded(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool setMarks(const QString& path, const QVariantMap& attributes)
{
    // Hiding is written as "1" and showing as an empty value; attributesOfItemAtPath reads only
    // "1" as hidden.
    if (attributes.contains(fileAttributes::kExtensionHidden) &&
        !setMark(path, platform::FileMark::ExtensionHidden,
                 attributes.value(fileAttributes::kExtensionHidden).toBool() ? QByteArrayLiteral("1") : QByteArray()))
        return false;
    const std::pair<const QString*, platform::FileMark> codes[] = {
        {&fileAttributes::kCreatorCode, platform::FileMark::Creator},
        {&fileAttributes::kTypeCode, platform::FileMark::Type}};
    // Codes must fit in 32 bits, from 0 to 0xFFFFFFFF; the first bad value or refused mark stops
    // here, and marks already written stay.
    for (const auto& [key, mark] : codes) {
        if (!attributes.contains(*key))
            continue;
        const std::optional<qint64> code = wholeNumber(attributes.value(*key));
        if (!code || *code < 0 || *code > 0xFFFFFFFF || !setMark(path, mark, codeCharacters(quint32(*code))))
            return false;
    }
    return true;
}

bool copyFile(const QString& source, const QString& destination, const struct stat& status)
{
    QFile from(source);
    QFile to(destination);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    // Made anew, so that nothing already there is ever written over.
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool copied = true;
    // Reads in pieces of 1 MiB; a read that gives nothing before the end, or a short write, stops
    // the loop as a failure.
    while (copied && !from.atEnd()) {
        const QByteArray piece = from.read(1 << 20);
        copied = !piece.isEmpty() && to.write(piece) == piece.size();
    }
    // The data are flushed before the mode is set through the open handle; only the 07777 bits of
    // the source's mode are copied, then its access and modification times.
    copied = copied && to.flush() && fchmod(to.handle(), status.st_mode & 07777) == 0;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    copied = copied && futimens(to.handle(), times) == 0;
    to.close();
    // The partial file is removed; because of NewOnly it can only be the one this call created.
    if (!copied)
        to.remove();
    return copied;
}

// A folder copied into itself would copy its copy for ever.
bool isInside(const QString& destination, const QString& folder)
{
    // The destination does not exist yet, so its parent's canonical path stands for it.
    const QFileInfo target(destination);
    const QString parent = QFileInfo(target.absolutePath()).canonicalFilePath();
    // The trailing slash keeps a sibling such as /a/bc from counting as inside /a/b; with folder
    // /a/b, a destination /a/b/c/copy has parent /a/b/c/, which starts with /a/b/ and so is
    // inside.
    const QString inside = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    return (parent + QLatin1Char('/')).startsWith(inside);
}

bool copyItem(const QString& source, const QString& destination)
{
    struct stat status
    {
    };
    // The destination must be free, a dangling link included, so nothing is replaced.
    if (lstat(encoded(source).constData(), &status) != 0 || exists(destination))
        return false;
    if (S_ISREG(status.st_mode))
        return copyFile(source, destination, status);
    if (S_ISLNK(status.st_mode)) {
        // One byte more than the size lstat gave: a length that fills the whole buffer means the
        // link changed in between, and it is refused rather than cut.
        QByteArray link(status.st_size + 1, Qt::Uninitialized);
        const ssize_t length = readlink(encoded(source).constData(), link.data(), link.size());
        if (length < 0 || length >= link.size())
            return false;
        link.truncate(length);
        // The link is recreated with the same target text, not followed, so a relative target
        // stays relative.
        return symlink(link.constData(), encoded(destination).constData()) == 0;
    }
    // Items other than files, links and folders, such as devices or pipes, are refused. The folder
    // is made 0700 so its owner can fill it even when the source's mode forbids writing; the
    // source's mode is given only once all contents are in.
    if (!S_ISDIR(status.st_mode) || isInside(destination, source) || mkdir(encoded(destination).constData(), 0700) != 0)
        return false;
    const std::optional<QStringList> names = UFile::contentsOfDirectoryAtPath(source);
    bool copied = names.has_value();
    // When the listing failed, copied is false and the loop stops before names is read.
    for (qsizetype i = 0; copied && i < names->size(); ++i)
        copied = copyItem(source + QLatin1Char('/') + names->at(i), destination + QLatin1Char('/') + names->at(i));
    copied = copied && chmod(encoded(destination).constData(), status.st_mode & 07777) == 0;
    // Only what this copy made is taken away.
    if (!copied)
        QDir(destination).removeRecursively();
    return copied;
}

} // namespace

bool UFile::copyItemAtPath(const QString& source, const QString& destination)
{
    return copyItem(source, destination);
}

bool UFile::moveItemAtPath(const QString& source, const QString& destination)
{
    const QByteArray from = encoded(source);
    const QByteArray to = encoded(destination);
    // RENAME_NOREPLACE makes the rename fail when the destination exists instead of replacing it.
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL is given, for instance, when the file system does not support the flag; the two paths
    // are then checked by hand before a plain rename.
    if (errno == EINVAL && !exists(destination) && exists(source))
        return std::rename(from.constData(), to.constData()) == 0;
    // Another volume: copied first, so that the item is never only half anywhere.
    if (errno != EXDEV || !copyItem(source, destination))
        return false;
    // When the source cannot be removed after copying, false is returned with the item present at
    // both paths.
    return removeItemAtPath(source);
}

bool UFile::removeItemAtPath(const QString& path)
{
    struct stat status
    {
    };
    // Because of lstat, a link to a folder is unlinked itself and the folder it points to is left
    // alone.
    if (lstat(encoded(path).constData(), &status) != 0)
        return false;
    if (S_ISDIR(status.st_mode))
        return QDir(path).removeRecursively();
    return unlink(encoded(path).constData()) == 0;
}

bool UFile::createDirectoryAtPath(const QString& path)
{
    return createDirectoryAtPath(path, {});
}

bool UFile::createDirectoryAtPath(const QString& path, const QVariantMap& attributes)
{
    // The 0777 mode is reduced by the process's umask. Attributes are applied only after creation;
    // if they fail, the folder stays and false is returned.
    if (mkdir(encoded(path).constData(), 0777) != 0)
        return false;
    return attributes.isEmpty() || setAttributes(attributes, path);
}

std::optional<QVariantMap> UFile::attributesOfItemAtPath(const QString& path)
{
    const std::optional<struct statx> status = itemStatus(path);
    if (!status)
        return std::nullopt;
    // kExtensionHidden is always present, true only when the mark is exactly "1"; the keys after
    // this map are added only when known.
    QVariantMap attributes{
        {fileAttributes::kType, typeOf(status->stx_mode)},
        {fileAttributes::kSize, qint64(status->stx_size)},
        {fileAttributes::kModificationDate, dateOf(status->stx_mtime)},
        {fileAttributes::kPosixPermissions, qint64(status->stx_mode & 07777)},
        {fileAttributes::kOwnerAccountID, qint64(status->stx_uid)},
        {fileAttributes::kGroupOwnerAccountID, qint64(status->stx_gid)},
        {fileAttributes::kReferenceCount, qint64(status->stx_nlink)},
        {fileAttributes::kSystemNumber, qint64(makedev(status->stx_dev_major, status->stx_dev_minor))},
        {fileAttributes::kSystemFileNumber, qint64(status->stx_ino)},
        {fileAttributes::kExtensionHidden,
         platform::fileMark(path, platform::FileMark::ExtensionHidden) == QByteArrayLiteral("1")},
    };
    // A file system that keeps no birth time leaves STATX_BTIME out of the returned mask, and the
    // creation date is then left out.
    if (status->stx_mask & STATX_BTIME)
        attributes.insert(fileAttributes::kCreationDate, dateOf(status->stx_btime));
    if (const QString owner = userName(status->stx_uid); !owner.isNull())
        attributes.insert(fileAttributes::kOwnerAccountName, owner);
    if (const QString group = groupName(status->stx_gid); !group.isNull())
        attributes.insert(fileAttributes::kGroupOwnerAccountName, group);
    if (const std::optional<qint64> creator = codeOf(platform::fileMark(path, platform::FileMark::Creator)))
        attributes.insert(fileAttributes::kCreatorCode, *creator);
    if (const std::optional<qint64> type = codeOf(platform::fileMark(path, platform::FileMark::Type)))
        attributes.insert(fileAttributes::kTypeCode, *type);
    return attributes;
}

bool UFile::setAttributes(const QVariantMap& attributes, const QString& path)
{
    // The item itself must exist; a dangling link counts.
    if (!exists(path))
        return false;
    // The system keeps a file's birth time itself: one cannot be given.
    if (attributes.contains(fileAttributes::kCreationDate))
        return false;
    // Applied in this order, stopping at the first failure, and changes already made stay. Owners
    // go before permissions because on Linux a change of owner may clear the set-user-ID and
    // set-group-ID bits.
    return setOwners(path, attributes) && setPermissions(path, attributes) && setModificationDate(path, attributes) &&
           setMarks(path, attributes);
}

std::optional<QVariantMap> UFile::attributesOfStartupDisk()
{
    struct statvfs volume
    {
    };
    struct stat root
    {
    };
    if (statvfs("/", &volume) != 0 || stat("/", &root) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to unprivileged users, not all free ones; sizes are blocks
    // times f_frsize, so 1000 blocks of 4096 bytes give 4096000.
    return QVariantMap{
        {fileAttributes::kSystemSize, qint64(volume.f_blocks) * qint64(volume.f_frsize)},
        {fileAttributes::kSystemFreeSize, qint64(volume.f_bavail) * qint64(volume.f_frsize)},
        {fileAttributes::kSystemNodes, qint64(volume.f_files)},
        {fileAttributes::kSystemFreeNodes, qint64(volume.f_favail)},
        {fileAttributes::kSystemNumber, qint64(root.st_dev)},
    };
}

std::optional<QStringList> UFile::contentsOfDirectoryAtPath(const QString& path)
{
    // A folder that cannot be opened gives nullopt, which tells it apart from an empty folder,
    // which gives an empty list.
    DIR* folder = opendir(encoded(path).constData());
    if (!folder)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    closedir(folder);
    // Names equal but for case keep one order whatever the folder's own.
    std::sort(names.begin(), names.end());
    QCollator collator(QLocale{});
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}
