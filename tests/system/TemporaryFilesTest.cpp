#include "FileTest.h"
#include "system/UFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What stands in the temporary folder before the call.
enum class Entry
{
    File,
    Folder,
    LinkToVictim, // a link to a file of the user's that someone wants overwritten
    DanglingLink, // a link to a file that someone wants the user to create
};

struct TemporaryFileCase
{
    const char* name;
    QList<std::pair<const char*, Entry>> existing;
    QString extension;
    const char* expected;
};

const TemporaryFileCase kTemporaryFiles[] = {
    {"Fresh", {}, QString(), "BRENVIK1"},
    {"TakenNameSkipped", {{"BRENVIK1.pdf", Entry::File}}, ".pdf", "BRENVIK2.pdf"},
    {"OtherExtensionDoesNotTake", {{"BRENVIK1.txt", Entry::File}}, ".pdf", "BRENVIK1.pdf"},
    {"FolderSkipped", {{"BRENVIK1", Entry::Folder}, {"BRENVIK2", Entry::File}}, QString(), "BRENVIK3"},
    {"PlantedLinkRefused", {{"BRENVIK1.pdf", Entry::LinkToVictim}}, ".pdf", "BRENVIK2.pdf"},
    {"DanglingLinkRefused", {{"BRENVIK1", Entry::DanglingLink}}, "", "BRENVIK2"},
};

class TemporaryFiles : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        _savedTemporaryFolder = qgetenv("TMPDIR");
        QDir().mkpath(temporaryFolder());
        qputenv("TMPDIR", temporaryFolder().toUtf8());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", _savedTemporaryFolder);
        FileTest::TearDown();
    }

    QString temporaryFolder() const { return home() + "/tmp-user"; }

private:
    QByteArray _savedTemporaryFolder;
};

class TemporaryFileNames : public TemporaryFiles, public ::testing::WithParamInterface<TemporaryFileCase>
{
};

TEST_P(TemporaryFileNames, ClaimTheFirstFreeNameForTheUserAlone)
{
    const QByteArray victimBytes = "the user's own data";
    const QString victim = writeFile("victim", victimBytes);
    const QString planted = home() + "/planted";
    for (const auto& [name, entry] : GetParam().existing) {
        const QString path = temporaryFolder() + '/' + name;
        switch (entry) {
        case Entry::File:
            writeFile(QString("tmp-user/") + name, "taken");
            break;
        case Entry::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Entry::LinkToVictim:
            ASSERT_TRUE(QFile::link(victim, path));
            break;
        case Entry::DanglingLink:
            ASSERT_TRUE(QFile::link(planted, path));
            break;
        }
    }

    const QString path = UFile::temporaryFileWithExtension(GetParam().extension);
    EXPECT_EQ(path, temporaryFolder() + '/' + GetParam().expected);
    const QFileInfo made(path);
    EXPECT_TRUE(made.isFile() && !made.isSymLink());
    EXPECT_EQ(made.size(), 0);
    EXPECT_EQ(made.permissions() &
                  (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                   QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile(victim), victimBytes);
    EXPECT_FALSE(QFileInfo::exists(planted));

    // The name is now taken: the next call never answers it again.
    EXPECT_NE(UFile::temporaryFileWithExtension(GetParam().extension), path);
}

INSTANTIATE_TEST_SUITE_P(System, TemporaryFileNames, ::testing::ValuesIn(kTemporaryFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemporaryFiles, WithoutExtensionEachCallClaimsTheNextName)
{
    EXPECT_EQ(UFile::temporaryFile(), temporaryFolder() + "/BRENVIK1");
    EXPECT_EQ(UFile::temporaryFile(), temporaryFolder() + "/BRENVIK2");
}

TEST_F(TemporaryFiles, NoneWhereTheFolderTakesNoFile)
{
    // A file where the folder should be stops even the owner of everything from creating files in it.
    writeFile("not-a-folder", "x");
    qputenv("TMPDIR", (home() + "/not-a-folder").toUtf8());
    EXPECT_TRUE(UFile::temporaryFile().isNull());
    ASSERT_FALSE(console.isEmpty());
    EXPECT_TRUE(console.last().startsWith("### no temporary file can be made as " + home() + "/not-a-folder/BRENVIK1"))
        << console.last().toStdString();
}

// The probe of the folder that every user shares.
enum class SharedFolder
{
    Missing,
    Writable,
    WithOldProbe,
    WithUnremovableProbe, // a probe folder that holds a file
    IsAFile,
};

struct ProbeCase
{
    const char* name;
    SharedFolder folder;
    bool answer;
    bool probeLeft;
};

const ProbeCase kProbes[] = {
    {"FolderMissing", SharedFolder::Missing, true, false},
    {"FolderWritable", SharedFolder::Writable, true, false},
    {"OldProbeRemoved", SharedFolder::WithOldProbe, true, false},
    {"ProbeThatStays", SharedFolder::WithUnremovableProbe, true, true},
    {"NotAFolder", SharedFolder::IsAFile, false, false},
};

class TemporaryFolderProbe : public FileTest, public ::testing::WithParamInterface<ProbeCase>
{
};

TEST_P(TemporaryFolderProbe, AnswersNoOnlyWhenAFileCannotBeWritten)
{
    const QString probe = system->sharedTemporary + "/com.brenvik.test";
    switch (GetParam().folder) {
    case SharedFolder::Missing:
        break;
    case SharedFolder::Writable:
        QDir().mkpath(system->sharedTemporary);
        break;
    case SharedFolder::WithOldProbe:
        QDir().mkpath(system->sharedTemporary);
        writeFile("tmp/com.brenvik.test", "old");
        break;
    case SharedFolder::WithUnremovableProbe:
        QDir().mkpath(probe);
        writeFile("tmp/com.brenvik.test/inside", "kept");
        break;
    case SharedFolder::IsAFile:
        writeFile("tmp", "not a folder");
        break;
    }
    EXPECT_EQ(UFile::checkTempFolder(), GetParam().answer);
    EXPECT_EQ(QFileInfo::exists(probe), GetParam().probeLeft);
}

INSTANTIATE_TEST_SUITE_P(System, TemporaryFolderProbe, ::testing::ValuesIn(kProbes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
