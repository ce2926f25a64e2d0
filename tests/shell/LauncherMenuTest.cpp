#include "calculator/OdoviaApplication.h"
#include "platform/Bundle.h"
#include "platform/DistributedNotifications.h"
#include "platform/MainMenu.h"
#include "shell/BVMenuApp.h"
#include "support/Isolation.h"
#include "support/SessionBus.h"
#include "support/TestBundles.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>

namespace {

const QString kUpdateTitle = QString::fromUtf8("Télécharger mise a\u0300 jour");

class LauncherMenuTest : public IsolatedTest
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        makerFolder = system->applications.first() + "/BRENVIK";
        // The running application lies among its siblings, as installed.
        platform::Bundle::setMainBundlePath(install("Odovia", "Odovia"));
    }

    // A sibling in the maker's folder, its icon a plain square of the colour given.
    QString install(const QString& fileName, const QString& key, const QColor& colour = Qt::red)
    {
        const QString bundle = writeBundle(
            makerFolder, fileName, {{"CFBundleIdentifier", "com.brenvik." + key}, {"CFBundleIconFile", "icone"}});
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(colour);
        icon.save(bundle + "/Contents/Resources/icone.png");
        return bundle;
    }

    static QMenu* launcherMenu()
    {
        for (QMenu* menu : platform::MainMenu::shared().menus()) {
            if (menu->title() == "⎈")
                return menu;
        }
        return nullptr;
    }

    // Each item's title, a separator as "-".
    static QStringList titles(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* item : menu.actions())
            texts.append(item->isSeparator() ? "-" : item->text());
        return texts;
    }

    QString makerFolder;
};

TEST_F(LauncherMenuTest, StartingListsTheInstalledSiblingsInLauncherOrderWithTheirIcons)
{
    install("Factures", "Factures", Qt::blue);
    install("Ecritures", "Ecritures", Qt::green);
    install("BRENVIK Sauvegarde", "Sauvegarde", Qt::yellow);
    install("BRENVIK Mise a\u0300 jour", "MiseAJour", Qt::cyan);
    OdoviaApplication application;
    application.applicationWillFinishLaunching();

    QMenu* menu = launcherMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), (QStringList{"Ecritures", "Factures", "-", "BRENVIK Sauvegarde", kUpdateTitle}));
    const QList<QColor> colours = {Qt::green, Qt::blue, QColor(), Qt::yellow, Qt::cyan};
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->isSeparator())
            continue;
        const QList<QSize> sizes = items[i]->icon().availableSizes();
        EXPECT_EQ(sizes, QList<QSize>{QSize(16, 16)}) << i;
        EXPECT_EQ(items[i]->icon().pixmap(16, 16).toImage().pixelColor(8, 8), colours[i]) << i;
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
    }
}

struct LauncherCase
{
    const char* name;
    QList<QPair<QString, QString>> installed; // bundle file name, key
    QStringList titles;                       // empty: no launcher menu at all
};

const LauncherCase kLaunchers[] = {
    {"NoSiblingNoMenu", {}, {}},
    {"OnlyItsOwnCopies", {{"Odovia copie", "Odovia"}}, {}},
    {"NoSeparatorWithoutTheBackup", {{"Paie", "Paie"}, {"Devis", "Devis"}}, {"Devis", "Paie"}},
    {"SeparatorAboveTheBackupOnly",
     {{"Paie", "Paie"}, {"BRENVIK Sauvegarde", "Sauvegarde"}},
     {"Paie", "-", "BRENVIK Sauvegarde"}},
    {"BackupUnderAnotherNameHasNoSeparator", {{"Sauvegarde BRENVIK", "Sauvegarde"}}, {"Sauvegarde BRENVIK"}},
    {"UpdateNamedComposed", {{QString::fromUtf8("BRENVIK Mise à jour"), "MiseAJour"}}, {kUpdateTitle}},
    {"UpdateNamedDecomposed", {{"BRENVIK Mise a\u0300 jour", "MiseAJour"}}, {kUpdateTitle}},
    {"UpdateUnderAnotherName", {{"Mise à jour", "MiseAJour"}}, {"Mise à jour"}},
    {"ApplicationOutsideTheLauncher", {{"Serveur", "Serveur"}}, {}},
};

class LauncherContents : public LauncherMenuTest, public ::testing::WithParamInterface<LauncherCase>
{
};

TEST_P(LauncherContents, ListsWhatIsInstalled)
{
    for (const auto& [fileName, key] : GetParam().installed)
        install(fileName, key);
    BVMenuApp::installMenuHelmar();
    QMenu* menu = launcherMenu();
    if (GetParam().titles.isEmpty()) {
        EXPECT_EQ(menu, nullptr);
        EXPECT_TRUE(platform::MainMenu::shared().menus().isEmpty());
        return;
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(LauncherMenu, LauncherContents, ::testing::ValuesIn(kLaunchers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherMenuTest, TheTableIsReadOnceAndARemovedSiblingIsCaught)
{
    const QString factures = install("Factures", "Factures");
    const QStringList& table = BVMenuApp::getAppArray();
    ASSERT_EQ(table.size(), 42);
    EXPECT_EQ(table.count(factures), 1);
    EXPECT_EQ(table.count(QString()), 40); // Factures and the running application
    EXPECT_EQ(BVMenuApp::getPath(table.indexOf(factures)), factures);
    EXPECT_TRUE(BVMenuApp::getPath(table.indexOf(platform::Bundle::main().path())).isNull());

    const QString ecritures = install("Ecritures", "Ecritures");
    EXPECT_FALSE(BVMenuApp::getAppArray().contains(ecritures));
    QDir(factures).removeRecursively();
    EXPECT_TRUE(BVMenuApp::getPath(table.indexOf(factures)).isNull());
    EXPECT_TRUE(BVMenuApp::getPath(42).isNull());
}

TEST_F(LauncherMenuTest, ChoosingAnItemLaunchesItsSibling)
{
    const QString paie = install("Paie", "Paie");
    BVMenuApp::installMenuHelmar();
    ASSERT_NE(launcherMenu(), nullptr);
    launcherMenu()->actions().first()->trigger();
    EXPECT_EQ(workspace->launchedApplications, QStringList{paie});
}

// An application object with a company open, or none for 0.
class CompanyApplication : public BVApplication
{
public:
    explicit CompanyApplication(qint64 company) : _company(company) {}
    qint64 companyID() const override { return _company; }

private:
    qint64 _company;
};

struct OpeningCase
{
    const char* name;
    qint64 company;
    bool siblingRuns;
    qint64 handedOver;        // the company the hand-over record names afterwards, 0 for none
    const char* notification; // the object of the notification the sibling receives; null for none
};

const OpeningCase kOpenings[] = {
    {"NotRunningGetsTheRecord", 42, false, 42, nullptr},
    {"NotRunningWithoutCompanyGetsNoRecord", 0, false, 0, nullptr},
    {"RunningIsToldTheCompany", 42, true, 0, "42"},
    {"RunningIsToldNoCompany", 0, true, 0, "0"},
};

class OpeningSibling : public LauncherMenuTest, public ::testing::WithParamInterface<OpeningCase>
{
};

TEST_P(OpeningSibling, HandsTheCompanyOver)
{
    const OpeningCase& opening = GetParam();
    SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    const QString factures = install("Factures", "Factures");
    {
        // A record left by an earlier hand-over, which must not outlive this one.
        CompanyApplication earlier(7);
        BVMenuApp::writeTransfertCompany();
        ASSERT_EQ(BVMenuApp::readTransfertCompany(), 7);
    }
    CompanyApplication application(opening.company);

    QProcess sibling;
    if (opening.siblingRuns) {
        const QString executable = copyProgram(factures + "/Contents/MacOS/factures");
        sibling.start(executable, {"120"});
        ASSERT_TRUE(sibling.waitForStarted());
    }
    platform::DistributedNotificationListener listener("com.brenvik.Factures.OpenCompanyID");
    ASSERT_TRUE(listener.isListening());
    QSignalSpy received(&listener, &platform::DistributedNotificationListener::received);

    const qint64 number = BVMenuApp::getAppArray().indexOf(factures);
    ASSERT_GE(number, 0);
    BVMenuApp::openAppNb(number);

    EXPECT_EQ(workspace->launchedApplications, QStringList{factures});
    EXPECT_EQ(BVMenuApp::readTransfertCompany(), opening.handedOver);
    if (opening.notification) {
        ASSERT_TRUE(received.wait());
        EXPECT_EQ(received.first().first().toString(), opening.notification);
    } else {
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.isEmpty());
    }
    if (opening.siblingRuns) {
        sibling.kill();
        sibling.waitForFinished();
    }
}

INSTANTIATE_TEST_SUITE_P(LauncherMenu, OpeningSibling, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// An application object that keeps notes, as the larger applications of the family do.
class NotesApplication : public BVApplication
{
    Q_OBJECT
public:
    Q_INVOKABLE void createNewNoteAuto(QObject*) { actions.append("createNewNoteAuto"); }
    Q_INVOKABLE void displayNoteList(QObject*) { actions.append("displayNoteList"); }
    Q_INVOKABLE void displayNoteTodayList(QObject*) { actions.append("displayNoteTodayList"); }
    QStringList actions;
};

TEST_F(LauncherMenuTest, NotesMenuItemsReachTheApplicationObject)
{
    NotesApplication application;
    BVMenuApp::installMenuNotes();
    const QList<QMenu*> menus = platform::MainMenu::shared().menus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first()->title(), "⚑");
    EXPECT_EQ(titles(*menus.first()), (QStringList{"Nouvelle note automatique", "-", "Liste des notes automatiques",
                                                   "Notes automatiques du jour"}));
    const QList<QAction*> items = menus.first()->actions();
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_At));
    EXPECT_TRUE(items[2]->shortcut().isEmpty());
    for (QAction* item : items)
        item->trigger();
    EXPECT_EQ(application.actions, (QStringList{"createNewNoteAuto", "displayNoteList", "displayNoteTodayList"}));
}

} // namespace

#include "LauncherMenuTest.moc"
