/*
 * Checks UText's file reading and writing against real files in the test's home folder, with a
 * Python interpreter as an independent writer and reader of each encoding. Reading tests write a
 * file's bytes, either through Python or directly, and compare what UText decodes. Further tests
 * cover readData with a named encoding and readURL with local paths and file URLs. Writing tests
 * check the bytes on disk and the round trip, and that refused or failed writes raise alerts and
 * leave earlier files as they were. The permission and size-limit tests change process-wide state
 * (the real user ID, the file-size limit and the SIGXFSZ handler) and restore it right after the
 * call under test.
 */
#include "text/UText.h"

#include "support/QtPrinting.h"
#include "system/FileTest.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Adds Python helpers to FileTest; the tests take an empty result from pythonWrites as a
// successful write.
class TextFilesTest : public FileTest
{
protected:
    // The file's bytes made by Python from the expression, a real peer for the encodings.
    static QString pythonWrites(const QString& path, const QString& bytesExpression)
    {
        // The path goes to Python as argv[1] rather than into the script, so a path with spaces
        // such as "marked text" needs no quoting; the expression is spliced in verbatim and must
        // evaluate to bytes.
        return python("import sys; open(sys.argv[1], 'wb').write(" + bytesExpression + ")", {path});
    }

    // What Python reads in the file with the codec (or its error).
    static QString pythonReads(const QString& path, const QString& codec)
    {
        // Re-encoding to UTF-8 on stdout lets the result be compared directly with a QString; a
        // decoding failure prints Python's error instead, which never equals the row's text.
        return python("import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode('" + codec +
                          "').encode('utf-8'))",
                      {path});
    }
};

struct Document
{
    const char* name;
    const char* pythonBytes; // a Python expression for the file's bytes; without one, the bytes below
    QString text;
    // Empty by default so rows with a Python expression can omit it; it is written only when
    // pythonBytes is null, as in the Rtf row.
    QByteArray bytes = {};
};

class ReadFileTest : public TextFilesTest, public ::testing::WithParamInterface<Document>
{
};

TEST_P(ReadFileTest, GivesTheDocumentsText)
{
    const Document row = GetParam();
    // Python needs the full path, while writeFile takes a name relative to home, so both reach the
    // same file.
    const QString path = home() + "/document";
    if (row.pythonBytes) {
        ASSERT_EQ(pythonWrites(path, row.pythonBytes), "");
    } else {
        writeFile("document", row.bytes);
    }
    const QString text = UText::readFile(path);
    EXPECT_EQ(text, row.text);
    // Needed because an empty QString compares equal to a null one; this keeps the Empty row apart
    // from a failed read.
    EXPECT_FALSE(text.isNull());
    EXPECT_TRUE(console.isEmpty());
}

// The expected texts show what readFile keeps. In the Html row the title is dropped, a line break
// inside a paragraph becomes a space, and paragraph ends and br become line breaks. In the Rtf
// row, given as raw bytes, header groups and formatting words leave no text, while escapes become
// characters.
INSTANTIATE_TEST_SUITE_P(
    Documents, ReadFileTest,
    ::testing::Values(
        Document{"MacRoman", "'Crème brûlée – été ‰'.encode('mac_roman')", "Crème brûlée – été ‰"},
        Document{"Utf16WithMark", "'Tél. ☎ 🚗\\n'.encode('utf-16')", "Tél. ☎ 🚗\n"},
        Document{"Utf16BigEndianWithMark", "'\\ufeffTél.'.encode('utf-16-be')", "Tél."},
        Document{"Utf8", "'Tél. ☎'.encode('utf-8')", "Tél. ☎"},
        Document{"Utf8WithMark", "'Tél.'.encode('utf-8-sig')", "Tél."},
        Document{"Html",
                 "'<!DOCTYPE html>\\n<html><head><meta charset=\"windows-1252\"><title>Titre</title></head>\\n"
                 "<body><p>Un &amp; deux\\ntrois</p><p>quatre\\xa0€<br>cinq</p></body></html>'.encode('cp1252')",
                 "Un & deux trois\nquatre\u00a0€\ncinq"},
        Document{"Rtf", nullptr, "Barème 2024\nPrix\t12€\u00a0HT\n",
                 "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\n"
                 "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}\n"
                 "{\\*\\generator Writer 1.0;}\\pard\\f0\\fs24 Bar\\'e8me \\b 2024\\b0\\par\n"
                 "Prix\\tab 12\\u8364?\\~HT\\par}"},
        Document{"Empty", "b''", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both a missing file and a directory give a null string, which no readable document in the rows
// above does.
TEST_F(TextFilesTest, AFileThatCannotBeReadIsNil)
{
    EXPECT_TRUE(UText::readFile(home() + "/absent").isNull());
    EXPECT_TRUE(UText::readFile(home()).isNull());
}

struct Decoded
{
    const char* name;
    QByteArray data;
    UText::TextEncoding encoding;
    QString text;
};

class ReadDataTest : public IsolatedTest, public ::testing::WithParamInterface<Decoded>
{
};

TEST_P(ReadDataTest, DecodesOrFallsBackToMacRoman)
{
    const Decoded row = GetParam();
    // No file is involved: the bytes go straight to the decoder with the encoding the row names.
    const QString text = UText::readData(row.data, row.encoding);
    EXPECT_EQ(text, row.text);
    EXPECT_FALSE(text.isNull());
}

using Encoding = UText::TextEncoding;
// In these rows data that does not fit the named encoding falls back rather than failing: invalid
// UTF-8 or ASCII with a high byte still decode. Unmarked UTF-16 is read big-endian unless a
// little-endian mark leads. Text that only starts like RTF stays plain, and empty input stays
// non-null.
INSTANTIATE_TEST_SUITE_P(
    Data, ReadDataTest,
    ::testing::Values(Decoded{"InvalidUtf8", "caf\x8E au lait", Encoding::UTF8, "café au lait"},
                      Decoded{"Utf8", "caf\xC3\xA9", Encoding::UTF8, "café"},
                      Decoded{"AsciiWithAHighByte", "\xA5 item", Encoding::ASCII, "• item"},
                      Decoded{"Latin1", "caf\xE9", Encoding::Latin1, "café"},
                      Decoded{"Utf16WithoutMarkIsBigEndian", QByteArray("\0c\0a\0f\0\xE9", 8), Encoding::UTF16, "café"},
                      Decoded{"Utf16LittleEndianMark",
                              QByteArray("\xFF\xFE"
                                         "c\0\xE9\0",
                                         6),
                              Encoding::UTF16, "cé"},
                      Decoded{"Utf16LittleEndian", QByteArray("c\0\xE9\0", 4), Encoding::UTF16LittleEndian, "cé"},
                      // Plain text that is neither marked nor UTF-8 is Mac OS Roman.
                      Decoded{"MacRomanAfterEveryReader", "Cr\x8Fme", Encoding::MacOSRoman, "Crème"},
                      Decoded{"NotQuiteRtf", "{\\rt \x8E", Encoding::MacOSRoman, "{\\rt é"},
                      Decoded{"EmptyInMacRoman", "", Encoding::MacOSRoman, ""},
                      Decoded{"EmptyInUtf8", "", Encoding::UTF8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadUrlTest : public TextFilesTest
{
};

TEST_F(ReadUrlTest, ReadsLocalFilesInTheEncodingTheyShow)
{
    const QString marked = home() + "/marked text";
    ASSERT_EQ(pythonWrites(marked, "'Tél. ☎'.encode('utf-16')"), "");
    // readURL accepts both a file URL and a bare path.
    EXPECT_EQ(UText::readURL(QUrl::fromLocalFile(marked).toString()), "Tél. ☎");
    EXPECT_EQ(UText::readURL(marked), "Tél. ☎");

    const QString macRoman = writeFile("roman", "Cr\x8Fme");
    // A Mac OS Roman file, which readFile decodes, gives null here, so readURL only returns text
    // whose encoding the file itself shows.
    EXPECT_TRUE(UText::readURL(QUrl::fromLocalFile(macRoman).toString()).isNull());
    EXPECT_TRUE(UText::readURL(QUrl::fromLocalFile(home() + "/absent").toString()).isNull());
    // A remote address gives null, as a missing file does.
    EXPECT_TRUE(UText::readURL("https://www.example.com/").isNull());
    // An empty file gives an empty string, not null.
    EXPECT_EQ(UText::readURL(QUrl::fromLocalFile(writeFile("empty", "")).toString()), "");
}

struct Written
{
    const char* name;
    QString text;
    const char* codec;
    // For the Empty row this is empty, so the startsWith check passes trivially and only the round
    // trips test it.
    QByteArray start; // the file's first bytes
};

class WriteFileTest : public TextFilesTest, public ::testing::WithParamInterface<Written>
{
};

TEST_P(WriteFileTest, WritesMacRomanElseUtf16WithAMark)
{
    const Written row = GetParam();
    // The 500 bytes outlast every row's output, so if writeFile kept the old tail, both Python's
    // reading and the round trip would fail.
    const QString path = writeFile("written.txt", QByteArray(500, 'x'));
    ASSERT_TRUE(UText::writeFile(path, row.text));
    EXPECT_EQ(pythonReads(path, row.codec), row.text);
    EXPECT_TRUE(readFile(path).startsWith(row.start));
    EXPECT_EQ(UText::readFile(path), row.text);
    EXPECT_TRUE(dialogs->requests.isEmpty());
}

// Text that fits Mac OS Roman is written in it. Text with a character outside it, such as the
// emoji, goes out as UTF-16 with a little-endian byte-order mark.
INSTANTIATE_TEST_SUITE_P(Texts, WriteFileTest,
                         ::testing::Values(Written{"MacRoman", "Crème brûlée – été ‰", "mac_roman", "Cr\x8Fme"},
                                           Written{"OutsideMacRoman", "Voiture 🚗 électrique", "utf-16", "\xFF\xFEV\0"},
                                           Written{"Empty", "", "mac_roman", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Permission checks are made as a user without privileges: root may write anywhere. Access is checked
// with the real user ID, which is the one switched; the effective one stays, so it can switch back.
class AsOrdinaryUser
{
public:
    static constexpr uid_t kNobody = 65534;

    // Switches only when running as root; setreuid with -1 changes the real ID alone. For any
    // other user nothing changes and the row's permissions apply to that user directly.
    AsOrdinaryUser() : _switched(getuid() == 0 && setreuid(kNobody, uid_t(-1)) == 0) {}
    ~AsOrdinaryUser()
    {
        // Restoring the real ID to 0 is allowed because the effective ID was never changed.
        if (_switched) {
            EXPECT_EQ(setreuid(0, uid_t(-1)), 0);
        }
    }

private:
    // Records whether a switch happened, so the destructor undoes only its own change.
    bool _switched;
};

struct Refusal
{
    const char* name;
    bool fileExists;
    QFile::Permissions folder;
    QFile::Permissions file;
};

class WritePermissionTest : public TextFilesTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(WritePermissionTest, AlertsAndWritesNothing)
{
    const Refusal row = GetParam();
    const QString folder = home() + "/folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/file.txt";
    // The "old" content is checked at the end to show a refused write left it whole.
    if (row.fileExists)
        writeFile("folder/file.txt", "old");
    // The folders on the way are the ordinary user's, so only the permissions of the row can refuse.
    if (getuid() == 0) {
        // As root, home, folder and file are handed to kNobody so that, once switched, the real
        // user owns them and ownership cannot decide the outcome.
        for (const QString& owned : {home(), folder, path}) {
            if (QFileInfo::exists(owned)) {
                ASSERT_EQ(chown(owned.toLocal8Bit().constData(), AsOrdinaryUser::kNobody, gid_t(-1)), 0);
            }
        }
    }
    // Home gets full owner access and search for others, so the refusal comes only from the folder
    // or the file.
    QFile::setPermissions(home(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    // When the file does not exist this call has nothing to act on and only the folder's
    // permissions matter.
    QFile::setPermissions(path, row.file);
    QFile::setPermissions(folder, row.folder);

    bool written = true;
    {
        // The scope limits the switch to the writeFile call; the destructor restores root before
        // permissions are reset.
        AsOrdinaryUser ordinary;
        written = UText::writeFile(path, "new");
    }
    // Write access is given back to the folder so that the later checks and cleanup can work in
    // it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    ASSERT_EQ(dialogs->requests.size(), 1);
    const platform::DialogRequest alert = dialogs->requests.first();
    EXPECT_EQ(alert.messageText, "Opération impossible");
    EXPECT_EQ(alert.informativeText, "Vous n’avez pas l’autorisation d’écrire à cet endroit.");
    ASSERT_EQ(alert.buttons.size(), 1);
    EXPECT_EQ(alert.buttons.first().title, "OK");
    EXPECT_EQ(QFileInfo::exists(path), row.fileExists);
    if (row.fileExists) {
        EXPECT_EQ(readFile(path), "old");
    }
    // Exactly the original file, or nothing, is left, so no partial or side file stays behind
    // after the refusal.
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(),
              row.fileExists ? 1 : 0);
}

constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kWritable = kReadOnly | QFile::WriteOwner;
// One row refuses a new file through a read-only folder; the other refuses an existing read-only
// file in a writable folder.
INSTANTIATE_TEST_SUITE_P(Places, WritePermissionTest,
                         ::testing::Values(Refusal{"NewFileInAReadOnlyFolder", false, kReadOnly, kReadOnly},
                                           Refusal{"ReadOnlyFileInAWritableFolder", true, kWritable,
                                                   QFile::ReadOwner | QFile::ReadOther}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Failure
{
    const char* name;
    QString text;
    // The error number the row expects reportedErrors to hold; it differs between the two
    // encodings.
    qint64 error;
};

class WriteFailureTest : public TextFilesTest, public ::testing::WithParamInterface<Failure>
{
};

// A folder where the file should be: writable, yet no file can replace it.
TEST_P(WriteFailureTest, ReportsTheErrorAndWhy)
{
    const Failure row = GetParam();
    const QString path = home() + "/folder";
    ASSERT_TRUE(QDir().mkpath(path));
    // The path is a directory, so the write must fail whichever encoding the text picks.
    EXPECT_FALSE(UText::writeFile(path, row.text));
    EXPECT_EQ(reportedErrors(), QList<qint64>{row.error});
    ASSERT_EQ(dialogs->requests.size(), 2); // the error's, then the reason's
    const platform::DialogRequest alert = dialogs->requests.last();
    EXPECT_EQ(alert.messageText, "Opération impossible");
    EXPECT_FALSE(alert.informativeText.trimmed().isEmpty());
    // The reason shown in the alert must also have been written to the console.
    EXPECT_TRUE(console.contains(alert.informativeText)) << console.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

INSTANTIATE_TEST_SUITE_P(Encodings, WriteFailureTest,
                         ::testing::Values(Failure{"MacRoman", "été", 15309}, Failure{"Utf16", "🚗", 15600}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write cut short (here by the file-size limit, as by a full disk) leaves the old file whole.
TEST_F(TextFilesTest, AnInterruptedWriteKeepsTheOldFile)
{
    const QByteArray old = "the old content, whole\n";
    const QString path = writeFile("kept.txt", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 16 KiB against 200 × 1024 = 204800 characters; in Mac OS Roman that is 204800 bytes, far
    // past the limit, so the write is cut.
    limited.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = UText::writeFile(path, QString(200 * 1024, 'n'));
    // The limit and the handler are restored before any assertion, so later tests write without
    // them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(reportedErrors(), QList<qint64>{15309});
    // No other file whose name starts with kept.txt is left, hidden ones included.
    EXPECT_EQ(QDir(home()).entryList({"kept.txt*"}, QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
}

} // namespace
