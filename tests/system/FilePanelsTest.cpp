/*
 * Checks the file panels UFile opens: the requests it sends to the panel presenter, how it turns
 * their answers into paths, sheets that end later and then call a delegate or write text, the
 * extended attributes it leaves on written text, and the desktop's real QFileDialog. Most tests
 * run against the recording presenter kept by FileTest. A test queues answers in
 * filePanels->answers, calls UFile, then inspects filePanels->requests, and sheets stay pending
 * until answerSheet ends them. Marks are read with getfattr, outside UFile. RealFileDialog swaps
 * in a QFileDialog presenter, answers the dialog by hand and puts the recording presenter back
 * afterwards.
 */
#include "FileTest.h"
#include "support/QtPrinting.h"

#include "platform/FilePanelPresenter.h"
#include "platform/UserDefaults.h"
#include "system/FileAttributeKeys.h"
#include "system/UFile.h"
#include "text/UText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/xattr.h>

namespace {

// The user default read to decide whether a save panel starts with the extension hidden.
const QString kDisplayExtensionKey = QStringLiteral("DisplayExtensionForSavedFiles");

platform::FilePanelAnswer confirmed(const QStringList& paths)
{
    // An OK answer carrying the chosen paths; the last field stays false.
    return {platform::FilePanelAnswer::kOK, paths, false};
}

// A default answer, which every table below uses as a cancel.
const platform::FilePanelAnswer kCancelled{};

struct SavePanelCase
{
    const char* name;
    std::optional<QVariant> displayExtension; // nothing: the key is absent
    // The extensionHidden the save request must carry; nothing means the request leaves it unset.
    std::optional<bool> extensionHidden;
};

class SavePanelTest : public FileTest, public ::testing::WithParamInterface<SavePanelCase>
{
};

TEST_P(SavePanelTest, StartsWithTheExtensionHiddenUnlessTheDefaultsSayOtherwise)
{
    // When the row has no value, the key is never written to the defaults.
    if (GetParam().displayExtension)
        platform::userDefaults()->setValue(kDisplayExtensionKey, *GetParam().displayExtension);
    // Queued before the call, since the modal panel takes its answer from this queue while it
    // asks.
    filePanels->answers = {confirmed({"/données/note.txt"})};

    EXPECT_EQ(UFile::askSaveFileModal("note.txt", "/données", "txt", "Exporter la note", "Exporter"),
              "/données/note.txt");

    ASSERT_EQ(filePanels->requests.size(), 1);
    const platform::FilePanelRequest& request = filePanels->requests.first();
    EXPECT_EQ(request.kind, platform::FilePanelKind::Save);
    EXPECT_EQ(request.extensionHidden, GetParam().extensionHidden);
    EXPECT_TRUE(request.canSelectHiddenExtension);
    EXPECT_EQ(request.allowedFileTypes, QStringList{"txt"});
    // The label is fixed, and is neither of the two texts passed to askSaveFileModal.
    EXPECT_EQ(request.nameFieldLabel, "Enregistrer sous :");
    EXPECT_EQ(request.nameFieldValue, "note.txt");
    EXPECT_EQ(request.directory, "/données");
}

// Only an absent key starts the panel with the extension hidden. Once the key is set, true or
// false, the request leaves it unset.
const SavePanelCase kSavePanels[] = {
    {"KeyAbsent", std::nullopt, true},
    {"KeyNo", QVariant(false), std::nullopt},
    {"KeyYes", QVariant(true), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, SavePanelTest, ::testing::ValuesIn(kSavePanels),
                         [](const auto& info) { return std::string(info.param.name); });

// The chosen paths as a list, whichever form the operation answers in; nothing when it answered null.
using Ask = std::function<std::optional<QStringList>()>;

// isNull, not isEmpty: an empty but non-null path still gives a one-entry list, while a null one
// gives nothing.
Ask single(std::function<QString()> ask)
{
    return [ask] {
        const QString path = ask();
        return path.isNull() ? std::nullopt : std::optional<QStringList>(QStringList{path});
    };
}

struct OpenPanelCase
{
    const char* name;
    Ask ask;
    platform::FilePanelAnswer answer;
    bool choosesFiles;
    bool choosesFolders;
    bool createsFolders;
    bool multiple;
    // The list the Ask must answer; nothing means a cancel.
    std::optional<QStringList> result;
};

class OpenPanelTest : public FileTest, public ::testing::WithParamInterface<OpenPanelCase>
{
};

TEST_P(OpenPanelTest, AsksAndAnswers)
{
    const OpenPanelCase& row = GetParam();
    filePanels->answers = {row.answer};

    EXPECT_EQ(row.ask(), row.result);

    ASSERT_EQ(filePanels->requests.size(), 1);
    const platform::FilePanelRequest& request = filePanels->requests.first();
    EXPECT_EQ(request.kind, platform::FilePanelKind::Open);
    EXPECT_EQ(request.canChooseFiles, row.choosesFiles);
    EXPECT_EQ(request.canChooseDirectories, row.choosesFolders);
    EXPECT_EQ(request.canCreateDirectories, row.createsFolders);
    EXPECT_EQ(request.allowsMultipleSelection, row.multiple);
    EXPECT_EQ(request.prompt, "Choisir");
    // These panels are modal, so no window is attached.
    EXPECT_EQ(request.window, nullptr);
}

// askOpenFileModal's last argument switches it from files to folders. In that mode the panel may
// create folders, unlike askDirectoryWithWindowTitle's.
const Ask kOpenFile = single([] { return UFile::askOpenFileModal("/données", {"csv"}, "Importer", "Choisir", false); });
const Ask kOpenFolder = single([] { return UFile::askOpenFileModal("/données", {}, "Dossier", "Choisir", true); });
const Ask kOpenSeveral = [] { return UFile::askOpenMultipleFileModal("/données", {"csv"}, "Importer", "Choisir"); };
const Ask kDirectory = single([] { return UFile::askDirectoryWithWindowTitle("Dossier", "Choisir"); });

// Paths come back in the panel's order, not sorted. An OK with no paths gives an empty list rather
// than nothing.
const OpenPanelCase kOpenPanels[] = {
    {"File", kOpenFile, confirmed({"/d/a.csv"}), true, false, false, false, QStringList{"/d/a.csv"}},
    {"FileCancelled", kOpenFile, kCancelled, true, false, false, false, std::nullopt},
    {"Folder", kOpenFolder, confirmed({"/d/sub"}), false, true, true, false, QStringList{"/d/sub"}},
    {"Several", kOpenSeveral, confirmed({"/d/b.csv", "/d/a.csv"}), true, false, false, true,
     QStringList{"/d/b.csv", "/d/a.csv"}},
    {"SeveralNone", kOpenSeveral, confirmed({}), true, false, false, true, QStringList{}},
    {"SeveralCancelled", kOpenSeveral, kCancelled, true, false, false, true, std::nullopt},
    {"Directory", kDirectory, confirmed({"/d/sub"}), false, true, false, false, QStringList{"/d/sub"}},
    {"DirectoryCancelled", kDirectory, kCancelled, false, true, false, false, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, OpenPanelTest, ::testing::ValuesIn(kOpenPanels),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes down every call it gets, in a log that outlives it.
class SheetDelegate : public QObject
{
    Q_OBJECT

public:
    // The log is held by reference, so it must outlive the delegate; each test declares it first.
    explicit SheetDelegate(QStringList& log) : _log(log) {}

    // Called by name through the meta-object, which is why it is Q_INVOKABLE. A panel that is not
    // a FilePanel is logged as no panel. A space joins the code and the path, so a cancel with no
    // path logs "0 ".
    Q_INVOKABLE void savePanelEnded(QObject* panel, qint64 returnCode)
    {
        const auto* answered = qobject_cast<platform::FilePanel*>(panel);
        _log.append(QString::number(returnCode) + ' ' + (answered ? answered->path() : QStringLiteral("no panel")));
    }

private:
    QStringList& _log;
};

struct DelegateSheetCase
{
    const char* name;
    // Ends the sheet; may take the window or the delegate away first.
    std::function<void(RecordingFilePanelPresenter& panels, std::unique_ptr<QWidget>& window,
                       std::unique_ptr<SheetDelegate>& delegate)>
        end;
    QStringList log;
};

class DelegateSheetTest : public FileTest, public ::testing::WithParamInterface<DelegateSheetCase>
{
};

TEST_P(DelegateSheetTest, CallsTheDelegateOnceAnswered)
{
    QStringList log;
    auto window = std::make_unique<QWidget>();
    auto delegate = std::make_unique<SheetDelegate>(log);
    // The delegate and its method name are passed separately. The sheet ends later, so nothing is
    // logged yet.
    UFile::askSaveFileSheet("note.txt", home(), "txt", delegate.get(), "savePanelEnded", window.get());
    ASSERT_EQ(filePanels->requests.size(), 1);
    EXPECT_EQ(filePanels->requests.first().window, window.get());
    EXPECT_TRUE(log.isEmpty());

    GetParam().end(*filePanels, window, delegate);
    // Lets any call posted through the event loop reach the delegate before the log is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, GetParam().log);
}

// A cancel and a window destroyed before any answer both log code 0 with no path. Once the
// delegate is gone, the answer reaches no one and the log stays empty.
const DelegateSheetCase kDelegateSheets[] = {
    {"Confirmed",
     [](auto& panels, auto&, auto&) { panels.answerSheet(confirmed({"/d/note.txt"})); },
     {"1 /d/note.txt"}},
    {"Cancelled", [](auto& panels, auto&, auto&) { panels.answerSheet(kCancelled); }, {"0 "}},
    {"WindowGone", [](auto&, auto& window, auto&) { window.reset(); }, {"0 "}},
    {"DelegateGone",
     [](auto& panels, auto&, auto& delegate) {
         delegate.reset();
         panels.answerSheet(confirmed({"/d/note.txt"}));
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, DelegateSheetTest, ::testing::ValuesIn(kDelegateSheets),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContentSheetCase
{
    const char* name;
    QString text;
    std::optional<platform::FilePanelAnswer> answer; // nothing: no sheet is expected
    QByteArray written;                              // empty: no file
};

class ContentSheetTest : public FileTest, public ::testing::WithParamInterface<ContentSheetCase>
{
};

TEST_P(ContentSheetTest, WritesTheTextWhenConfirmed)
{
    const ContentSheetCase& row = GetParam();
    QWidget window;
    const QString path = home() + "/note.txt";
    // This form takes the text itself, and on a confirm the text is written to the chosen path.
    UFile::askSaveFileSheet("note.txt", home(), "txt", row.text, &window);

    // An empty or null text opens no sheet at all.
    EXPECT_EQ(filePanels->pendingSheets(), row.answer ? 1 : 0);
    if (row.answer) {
        platform::FilePanelAnswer answer = *row.answer;
        // HOME in the table's paths is replaced with the test's home before the answer is given.
        answer.paths.replaceInStrings("HOME", home());
        filePanels->answerSheet(answer);
    }
    // After a cancel, or with nothing to write, no file appears; in every case no error is
    // reported.
    EXPECT_EQ(QFile::exists(path), !row.written.isEmpty());
    if (!row.written.isEmpty()) {
        EXPECT_EQ(readFile(path), row.written);
    }
    EXPECT_TRUE(reportedErrors().isEmpty());
}

// The written bytes are not the UTF-8 form of the text: a single byte takes the place of é.
const ContentSheetCase kContentSheets[] = {
    {"Confirmed", "Frais réels", confirmed({"HOME/note.txt"}),
     "Frais r\x8e"
     "els"},
    {"Cancelled", "Frais", kCancelled, {}},
    {"EmptyText", "", std::nullopt, {}},
    {"NullText", QString(), std::nullopt, {}},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, ContentSheetTest, ::testing::ValuesIn(kContentSheets),
                         [](const auto& info) { return std::string(info.param.name); });

struct NothingToWriteCase
{
    const char* name;
    bool withPanel;
    QVariant text;
};

class NothingToWriteTest : public FileTest, public ::testing::WithParamInterface<NothingToWriteCase>
{
};

TEST_P(NothingToWriteTest, ReportsError527)
{
    // The panel carries an OK answer for note.txt in the home.
    platform::FilePanel panel({}, confirmed({home() + "/note.txt"}));
    // Called directly, with kOK, the way a confirmed sheet ends.
    UFile::writeFileAfterSheet(GetParam().withPanel ? &panel : nullptr, platform::FilePanelAnswer::kOK,
                               GetParam().text);
    EXPECT_EQ(reportedErrors(), QList<qint64>{527});
    EXPECT_FALSE(QFile::exists(home() + "/note.txt"));
}

// Each row takes away one thing the write needs: the panel, or a text that is a non-null string.
// An int is not taken as text.
const NothingToWriteCase kNothingToWrite[] = {
    {"NoPanel", false, QVariant(QStringLiteral("Frais"))},
    {"NoText", true, QVariant()},
    {"NullText", true, QVariant(QString())},
    {"NotAText", true, QVariant(42)},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, NothingToWriteTest, ::testing::ValuesIn(kNothingToWrite),
                         [](const auto& info) { return std::string(info.param.name); });

// The marks as the system's own tool reads them.
QStringList userAttributes(const QString& path)
{
    // getfattr's dump prints a '#' line naming the file, then one name="value" line for each
    // attribute. Only user.* names are matched, and the '#' lines are dropped below.
    QProcess getfattr;
    getfattr.start("getfattr", {"--dump", "--match=^user\\.", "--absolute-names", path});
    // Waits up to 30 s. A getfattr that cannot start fails the wait, and its error goes into the
    // message.
    EXPECT_TRUE(getfattr.waitForFinished(30000)) << getfattr.errorString().toStdString();
    QStringList lines = QString::fromUtf8(getfattr.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith('#'); });
    return lines;
}

struct MarksCase
{
    const char* name;
    std::function<void(const QString& path)> mark;
    QStringList attributes;
};

class TextMarksTest : public FileTest, public ::testing::WithParamInterface<MarksCase>
{
};

TEST_P(TextMarksTest, AreReadBackByTheSystemsTool)
{
    const QString path = home() + "/note.txt";
    GetParam().mark(path);
    EXPECT_EQ(userAttributes(path), GetParam().attributes);
}

// Text written through writeText gets three marks, while a file written another way gets only the
// extension mark.
const MarksCase kMarks[] = {
    {"WrittenText",
     [](const QString& path) { ASSERT_TRUE(UFile::writeText("Bonjour", path)); },
     {"user.com.brenvik.creator=\"ttxt\"", "user.com.brenvik.extension-hidden=\"1\"",
      "user.com.brenvik.type=\"TEXT\""}},
    {"NotAText",
     [](const QString& path) {
         ASSERT_TRUE(UText::writeFile(path, "Bonjour"));
         UFile::setExtensionHidden(path, false);
     },
     {"user.com.brenvik.extension-hidden=\"1\""}},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, TextMarksTest, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.name); });

using WrittenTextFile = FileTest;

TEST_F(WrittenTextFile, IsNotWrittenIntoAMissingFolder)
{
    // The missing folder is not made along the way.
    EXPECT_FALSE(UFile::writeText("Bonjour", home() + "/missing/note.txt"));
    EXPECT_FALSE(QFile::exists(home() + "/missing"));
}

// A memory file system that keeps no extended attributes at all.
class FileSystemWithoutMarks : public FileTest
{
protected:
    // ramfs keeps no user extended attributes. Mounting it needs administrator rights, so without
    // them the test is skipped.
    void SetUp() override
    {
        FileTest::SetUp();
        _volume = home() + "/ramfs";
        ASSERT_TRUE(QDir().mkpath(_volume));
        if (mount("odovia-test", QFile::encodeName(_volume).constData(), "ramfs", 0, nullptr) != 0)
            GTEST_SKIP() << "mounting a ramfs needs the administrator: " << strerror(errno);
        // _mounted guards TearDown, so a skipped test never unmounts.
        _mounted = true;
    }

    void TearDown() override
    {
        if (_mounted)
            umount2(QFile::encodeName(_volume).constData(), MNT_DETACH);
        FileTest::TearDown();
    }

    QString _volume;
    bool _mounted = false;
};

TEST_F(FileSystemWithoutMarks, StillTakesTextFiles)
{
    QFile probe(_volume + "/probe");
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    // Confirms that the volume really refuses marks before UFile is tried on it.
    ASSERT_NE(setxattr(QFile::encodeName(probe.fileName()).constData(), "user.probe", "1", 1, 0), 0);
    ASSERT_EQ(errno, ENOTSUP);

    const QString path = _volume + "/note.txt";
    // writeText still succeeds without its marks.
    EXPECT_TRUE(UFile::writeText("Bonjour", path));
    EXPECT_EQ(readFile(path), "Bonjour");
    // setAttributes answers true even though the mark is not kept, and reading it back gives
    // false. No dialog and no error report follow.
    EXPECT_TRUE(UFile::setAttributes({{fileAttributes::kExtensionHidden, true}}, path));
    EXPECT_FALSE(UFile::attributesOfItemAtPath(path)->value(fileAttributes::kExtensionHidden).toBool());
    EXPECT_TRUE(dialogs->requests.isEmpty());
    EXPECT_TRUE(reportedErrors().isEmpty());
}

// The desktop's own dialog, opened as a sheet on a real window and answered as a user would.
class RealFileDialog : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        // replace answers the presenter it removes, which TearDown puts back.
        _recording = platform::FilePanelPresenter::replace(std::make_unique<platform::FileDialogPresenter>());
    }

    void TearDown() override
    {
        platform::FilePanelPresenter::replace(std::move(_recording));
        FileTest::TearDown();
    }

    std::unique_ptr<platform::FilePanelPresenter> _recording;
};

TEST_F(RealFileDialog, SavesUnderTheNameChosenInTheSheet)
{
    QWidget window;
    window.show();
    // A sheet on a shown window: the dialog is that window's child and window-modal, and nothing
    // is written before it is answered.
    UFile::askSaveFileSheet("note.txt", home(), "txt", "Bonjour", &window);
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    ASSERT_FALSE(QFile::exists(home() + "/note.txt"));

    // The extension is hidden: the name field shows "note", and the saved file gets it back.
    const auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    EXPECT_EQ(nameField->text(), "note");
    // Choosing the name without its extension and accepting saves under relevé.txt, since the
    // hidden extension is added back.
    dialog->selectFile("relevé");
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(readFile(home() + "/relevé.txt"), "Bonjour");
    // The saved file carries the same three marks as text written directly.
    EXPECT_EQ(userAttributes(home() + "/relevé.txt").size(), 3);
}

struct RealOpenPanelCase
{
    const char* name;
    std::function<std::optional<QStringList>(const QString& home)> ask;
    QFileDialog::FileMode mode;
    bool readOnly;
    QString typed; // what the user types in the name field
    QStringList chosen;
};

class RealOpenPanelTest : public RealFileDialog, public ::testing::WithParamInterface<RealOpenPanelCase>
{
};

TEST_P(RealOpenPanelTest, ChoosesWhatThePanelAllows)
{
    const RealOpenPanelCase& row = GetParam();
    ASSERT_TRUE(QDir().mkpath(home() + "/sub"));
    writeFile("a.csv", "x");
    writeFile("b.csv", "x");
    std::optional<QFileDialog::FileMode> shownMode;
    std::optional<bool> shownReadOnly;
    // A zero timeout fires from the event loop the modal dialog runs while ask blocks, so by then
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // With no dialog found, nothing is recorded, and the assert on shownMode fails below.
        if (!dialog)
            return;
        shownMode = dialog->fileMode();
        shownReadOnly = dialog->testOption(QFileDialog::ReadOnly);
        // Several names are typed quoted and separated by spaces, the form QFileDialog accepts for
        // a multiple selection.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(row.typed);
        static_cast<QDialog*>(dialog)->accept();
    });

    std::optional<QStringList> chosen = row.ask(home());
    ASSERT_TRUE(shownMode.has_value()) << "no file dialog was shown";
    EXPECT_EQ(*shownMode, row.mode);
    EXPECT_EQ(shownReadOnly, row.readOnly);
    ASSERT_TRUE(chosen.has_value());
    // The home is replaced by HOME in the answer before comparing.
    EXPECT_EQ(chosen->replaceInStrings(home(), "HOME"), row.chosen);
}

// Choosing a folder gives Directory mode and is not read-only. Choosing several files gives
// ExistingFiles and is read-only, and the paths keep the order they were typed in.
const RealOpenPanelCase kRealOpenPanels[] = {
    {"Folder",
     [](const QString& home) {
         const QString path = UFile::askOpenFileModal(home, {}, "Dossier", "Choisir", true);
         return path.isNull() ? std::nullopt : std::optional<QStringList>(QStringList{path});
     },
     QFileDialog::Directory,
     false,
     "sub",
     {"HOME/sub"}},
    {"SeveralFiles",
     [](const QString& home) { return UFile::askOpenMultipleFileModal(home, {"csv"}, "Importer", "Choisir"); },
     QFileDialog::ExistingFiles,
     true,
     "\"b.csv\" \"a.csv\"",
     {"HOME/b.csv", "HOME/a.csv"}},
};

INSTANTIATE_TEST_SUITE_P(FilePanels, RealOpenPanelTest, ::testing::ValuesIn(kRealOpenPanels),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "FilePanelsTest.moc"
