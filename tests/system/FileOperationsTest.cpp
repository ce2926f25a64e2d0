/*
 * Checks UFile's file operations against real folders under the test's home: creating, copying,
 * moving and removing items, listing folders, and reading and setting attributes. Most tests are
 * tables. build lays out a tree from lines, the operation runs, and snapshot reads the tree back
 * in the same line form, sorted. The whole tree is then compared, so any stray or missing entry
 * shows. Attribute tests compare what UFile reports with what Python's os module reads, so the
 * values are confirmed outside UFile.
 */
#include "FileTest.h"
#include "support/QtPrinting.h"

#include "system/FileAttributeKeys.h"
#include "system/UFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

// A folder tree written as lines: "name=content" for a file, "name/" for a folder, "name->target" for
// a link; names relative to the tree's root, parents listed before their children.
using Tree = QStringList;

// Lines are taken in order, so a parent must come before what it holds. A link's target is written
// as given, relative to the link's own folder: "d/l->f" makes d/l point at the f beside it.
void build(const QString& root, const Tree& tree)
{
    for (const QString& line : tree) {
        if (line.endsWith('/')) {
            ASSERT_TRUE(QDir().mkpath(root + '/' + line));
        } else if (const qsizetype arrow = line.indexOf("->"); arrow > 0) {
            ASSERT_TRUE(QFile::link(line.mid(arrow + 2), root + '/' + line.left(arrow)));
        } else {
            // With no '=', left(-1) and mid(0) both give the whole line, so "a" writes a file
            // named a that holds a.
            const qsizetype equals = line.indexOf('=');
            QFile file(root + '/' + line.left(equals));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(line.mid(equals + 1).toUtf8());
        }
    }
}

Tree snapshot(const QString& root)
{
    Tree tree;
    // Hidden and System bring in dot files and dangling links. Without FollowSymlinks, a link to a
    // folder is listed but not entered.
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString name = QDir(root).relativeFilePath(entry.filePath());
        // The link test comes first, since a link to a folder also answers isDir. Only the
        // target's last segment is kept: symLinkTarget answers an absolute path, so a link to
        // <root>/d shows as l->d, whichever folder it points into.
        if (entry.isSymLink())
            tree.append(name + "->" + QFileInfo(entry.filePath()).symLinkTarget().section('/', -1));
        else if (entry.isDir())
            tree.append(name + '/');
        else {
            QFile file(entry.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            tree.append(name + '=' + QString::fromUtf8(file.readAll()));
        }
    }
    // Sorted so that iteration order never matters; the test sorts the expected tree the same way.
    tree.sort();
    return tree;
}

struct OperationCase
{
    const char* name;
    Tree before;
    // Gets the tree's root and answers the operation's result.
    std::function<bool(const QString& root)> operation;
    bool succeeds;
    Tree after;
};

class FileOperationTest : public FileTest, public ::testing::WithParamInterface<OperationCase>
{
};

TEST_P(FileOperationTest, AnswersAndLeavesTheTree)
{
    const OperationCase& row = GetParam();
    const QString root = home() + "/work";
    ASSERT_TRUE(QDir().mkpath(root));
    build(root, row.before);

    EXPECT_EQ(row.operation(root), row.succeeds);
    Tree expected = row.after;
    expected.sort();
    EXPECT_EQ(snapshot(root), expected);
}

// Every failing row expects the tree left exactly as built: no parent made, no file overwritten,
// nothing copied into the folder itself. A copied link keeps its target's last segment, and
// removing a link leaves the folder it points to.
const OperationCase kOperations[] = {
    {"CreateFolder", {}, [](const QString& r) { return UFile::createDirectoryAtPath(r + "/d"); }, true, {"d/"}},
    {"CreateFolderWithoutItsParent",
     {},
     [](const QString& r) { return UFile::createDirectoryAtPath(r + "/missing/d"); },
     false,
     {}},
    {"CreateFolderThatExists",
     {"d/", "d/f=kept"},
     [](const QString& r) { return UFile::createDirectoryAtPath(r + "/d"); },
     false,
     {"d/", "d/f=kept"}},
    {"CopyFile",
     {"a=text"},
     [](const QString& r) { return UFile::copyItemAtPath(r + "/a", r + "/b"); },
     true,
     {"a=text", "b=text"}},
    {"CopyOntoAFile",
     {"a=new", "b=old"},
     [](const QString& r) { return UFile::copyItemAtPath(r + "/a", r + "/b"); },
     false,
     {"a=new", "b=old"}},
    {"CopyFolderWithItsLink",
     {"d/", "d/f=x", "d/.hidden=h", "d/sub/", "d/sub/g=y", "d/l->f"},
     [](const QString& r) { return UFile::copyItemAtPath(r + "/d", r + "/e"); },
     true,
     {"d/", "d/f=x", "d/.hidden=h", "d/sub/", "d/sub/g=y", "d/l->f", "e/", "e/f=x", "e/.hidden=h", "e/sub/",
      "e/sub/g=y", "e/l->f"}},
    {"CopyFolderIntoItself",
     {"d/", "d/f=x"},
     [](const QString& r) { return UFile::copyItemAtPath(r + "/d", r + "/d/inner"); },
     false,
     {"d/", "d/f=x"}},
    {"CopyMissing", {}, [](const QString& r) { return UFile::copyItemAtPath(r + "/a", r + "/b"); }, false, {}},
    {"MoveFile",
     {"a=text"},
     [](const QString& r) { return UFile::moveItemAtPath(r + "/a", r + "/b"); },
     true,
     {"b=text"}},
    {"MoveOntoAFile",
     {"a=new", "b=old"},
     [](const QString& r) { return UFile::moveItemAtPath(r + "/a", r + "/b"); },
     false,
     {"a=new", "b=old"}},
    {"RemoveFolder",
     {"d/", "d/f=x", "d/sub/", "d/sub/g=y", "keep=k"},
     [](const QString& r) { return UFile::removeItemAtPath(r + "/d"); },
     true,
     {"keep=k"}},
    {"RemoveLinkKeepsItsFolder",
     {"d/", "d/f=x", "l->d"},
     [](const QString& r) { return UFile::removeItemAtPath(r + "/l"); },
     true,
     {"d/", "d/f=x"}},
    {"RemoveMissing", {"a=x"}, [](const QString& r) { return UFile::removeItemAtPath(r + "/b"); }, false, {"a=x"}},
};

INSTANTIATE_TEST_SUITE_P(FileManager, FileOperationTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

using FileOperations = FileTest;

// Another volume than the test's home: the move has to copy, then remove.
TEST_F(FileOperations, MovesAFolderToAnotherVolume)
{
    // The XXXXXX becomes a unique suffix. /dev/shm is usually a memory file system apart from the
    // home, and the assert below checks that.
    QTemporaryDir otherVolume(QStringLiteral("/dev/shm/odovia-XXXXXX"));
    ASSERT_TRUE(otherVolume.isValid());
    const QString root = home() + "/work";
    build(root, {"d/", "d/f=x", "d/l->f"});
    // If both paths shared a file system number, the move could be a plain rename, and the test
    // would say nothing about copying.
    ASSERT_NE(UFile::attributesOfItemAtPath(root)->value(fileAttributes::kSystemNumber),
              UFile::attributesOfItemAtPath(otherVolume.path())->value(fileAttributes::kSystemNumber));

    EXPECT_TRUE(UFile::moveItemAtPath(root + "/d", otherVolume.path() + "/d"));
    // snapshot lists only what lies under root, so an empty tree means d has left while work
    // itself stays.
    EXPECT_EQ(snapshot(root), Tree{});
    EXPECT_EQ(snapshot(otherVolume.path()), (Tree{"d/", "d/f=x", "d/l->f"}));
}

struct ListingCase
{
    const char* name;
    QStringList entries;
    // The listing expected from UFile, in order.
    QStringList sorted;
};

class FolderListingTest : public FileTest, public ::testing::WithParamInterface<ListingCase>
{
};

TEST_P(FolderListingTest, SortsInTheLocalesOrderIgnoringCase)
{
    const QString folder = home() + "/listing";
    Tree entries;
    for (const QString& entry : GetParam().entries)
        entries.append(entry + "=x");
    // "./" ends with '/', so build first makes the listing folder itself, then writes each entry
    // as a file holding x.
    build(folder, Tree{"./"} + entries);
    EXPECT_EQ(UFile::contentsOfDirectoryAtPath(folder), GetParam().sorted);
}

// Case is ignored and the locale decides. é falls between e and f, and the dot of .hidden comes
// before letters. Digits compare one character at a time: x10 comes before x9 since 1 is less than
// 9, and X1, a prefix of x10 once case is ignored, comes first.
const ListingCase kListings[] = {
    {"Case", {"b", "A", "c"}, {"A", "b", "c"}},
    {"Hidden", {"b", ".hidden", "A"}, {".hidden", "A", "b"}},
    {"Accents", {"f", "é", "e"}, {"e", "é", "f"}},
    {"Digits", {"x10", "x9", "X1"}, {"X1", "x10", "x9"}},
};

INSTANTIATE_TEST_SUITE_P(FileManager, FolderListingTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOperations, ListsNothingForAFolderItCannotRead)
{
    EXPECT_FALSE(UFile::contentsOfDirectoryAtPath(home() + "/missing").has_value());
    // A plain file is no folder either: both answer no list at all, not an empty one.
    EXPECT_FALSE(UFile::contentsOfDirectoryAtPath(writeFile("plain", "x")).has_value());
}

// The attributes set are those the system then shows to any other program.
TEST_F(FileOperations, SetsAttributesOthersRead)
{
    const QString path = writeFile("doc.txt", "hello");
    const QDateTime modified(QDate(2024, 2, 29), QTime(13, 14, 15, 500), Qt::UTC);
    ASSERT_TRUE(UFile::setAttributes({{fileAttributes::kPosixPermissions, 0640},
                                      {fileAttributes::kModificationDate, modified},
                                      {fileAttributes::kExtensionHidden, true},
                                      {fileAttributes::kCreatorCode, 1953790068},
                                      {fileAttributes::kTypeCode, 1413830740}},
                                     path));

    // The mode is masked to its permission bits and printed in octal. st_mtime_ns keeps the half
    // second: the 500 ms set shows as the trailing 500000000 nanoseconds, so the time is stored
    // below the second.
    EXPECT_EQ(python("import os,sys; s=os.stat(sys.argv[1]); print(oct(s.st_mode & 0o7777), s.st_mtime_ns)", {path}),
              "0o640 1709212455500000000");
    // UFile then reads back the same values it set, and the size counts the five bytes of hello.
    const std::optional<QVariantMap> attributes = UFile::attributesOfItemAtPath(path);
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(attributes->value(fileAttributes::kType), fileAttributes::kTypeRegular);
    EXPECT_EQ(attributes->value(fileAttributes::kSize).toLongLong(), 5);
    EXPECT_EQ(attributes->value(fileAttributes::kPosixPermissions).toLongLong(), 0640);
    EXPECT_EQ(attributes->value(fileAttributes::kModificationDate).toDateTime(), modified);
    EXPECT_TRUE(attributes->value(fileAttributes::kExtensionHidden).toBool());
    EXPECT_EQ(attributes->value(fileAttributes::kCreatorCode).toLongLong(), 1953790068);
    EXPECT_EQ(attributes->value(fileAttributes::kTypeCode).toLongLong(), 1413830740);
}

struct RefusedAttributesCase
{
    const char* name;
    QVariantMap attributes;
};

class RefusedAttributesTest : public FileTest, public ::testing::WithParamInterface<RefusedAttributesCase>
{
};

TEST_P(RefusedAttributesTest, AnswersNo)
{
    EXPECT_FALSE(UFile::setAttributes(GetParam().attributes, writeFile("f", "x")));
}

// 010000 is one past 07777, the largest value the permission bits hold, and 0x100000000 needs more
// than 32 bits. A default QDateTime is invalid. Setting the creation date is refused whatever its
// value.
const RefusedAttributesCase kRefusedAttributes[] = {
    {"PermissionsNotANumber", {{fileAttributes::kPosixPermissions, "rw"}}},
    {"PermissionsOutOfRange", {{fileAttributes::kPosixPermissions, 010000}}},
    {"InvalidDate", {{fileAttributes::kModificationDate, QDateTime()}}},
    {"CreationDate", {{fileAttributes::kCreationDate, QDateTime::currentDateTimeUtc()}}},
    {"CodeBeyondFourCharacters", {{fileAttributes::kCreatorCode, Q_INT64_C(0x100000000)}}},
};

INSTANTIATE_TEST_SUITE_P(FileManager, RefusedAttributesTest, ::testing::ValuesIn(kRefusedAttributes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileOperations, AnswersNothingOrNoForAMissingItem)
{
    // Reading a missing item answers no map at all, and setting attributes on it answers false.
    EXPECT_FALSE(UFile::attributesOfItemAtPath(home() + "/missing").has_value());
    EXPECT_FALSE(UFile::setAttributes({{fileAttributes::kPosixPermissions, 0600}}, home() + "/missing"));
}

TEST_F(FileOperations, CreatesAFolderWithItsAttributes)
{
    // The folder is made with the permissions given; os.stat reads 0700 back as 0o700.
    ASSERT_TRUE(UFile::createDirectoryAtPath(home() + "/private", {{fileAttributes::kPosixPermissions, 0700}}));
    EXPECT_EQ(python("import os,sys; print(oct(os.stat(sys.argv[1]).st_mode & 0o7777))", {home() + "/private"}),
              "0o700");
}

TEST_F(FileOperations, DescribesTheStartupDisk)
{
    const std::optional<QVariantMap> disk = UFile::attributesOfStartupDisk();
    ASSERT_TRUE(disk.has_value());
    // The total size must equal the root file system's block count times its fragment size,
    // compared as decimal text. Free space is only checked to be positive, since it changes while
    // the test runs.
    EXPECT_EQ(QString::number(disk->value(fileAttributes::kSystemSize).toLongLong()),
              python("import os; v=os.statvfs('/'); print(v.f_blocks * v.f_frsize)", {}));
    EXPECT_GT(disk->value(fileAttributes::kSystemFreeSize).toLongLong(), 0);
}

} // namespace
