#include "calculator/OdoviaApplication.h"
#include "platform/MainMenu.h"
#include "platform/UserDefaults.h"
#include "support/Isolation.h"
#include "support/TestBundles.h"

#include <QAction>
#include <QMenu>

namespace {

class MenuActionsTest : public IsolatedTest
{
protected:
    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl& url : std::as_const(workspace->openedUrls))
            urls.append(url.toString());
        return urls;
    }

    // Triggers the main-menu item whose title is the French text given.
    void chooseMenuItem(const QString& title)
    {
        for (QMenu* menu : platform::MainMenu::shared().menus()) {
            for (QAction* item : menu->actions()) {
                if (item->text() == title) {
                    item->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << title.toStdString();
    }

    QString updaterBundle(const QString& folder)
    {
        return writeBundle(folder, "BRENVIK Mise à jour", {{"CFBundleIdentifier", "com.brenvik.MiseAJour"}});
    }

    OdoviaApplication application;
};

TEST_F(MenuActionsTest, WebPagesAndSupportAddress)
{
    application.website(nullptr);
    application.helpOnline2(nullptr);
    application.email(nullptr);
    EXPECT_EQ(openedUrls(), (QStringList{"https://www.brenvik.fr/", "https://www.brenvik.fr/Assistance.html",
                                         "mailto:support@brenvik.fr"}));
}

TEST_F(MenuActionsTest, MainMenuItemsReachTheDelegate)
{
    application.applicationWillFinishLaunching();
    chooseMenuItem("Site web de Brenvik");
    chooseMenuItem("Assistance en ligne");
    chooseMenuItem("Écrire à l’assistance");
    EXPECT_EQ(openedUrls().size(), 3);
    chooseMenuItem("Quitter Odovia");
    EXPECT_EQ(terminationRequests, 1);
}

TEST_F(MenuActionsTest, QuittingFromTheMenuStoresTheWindowsChoices)
{
    application.applicationWillFinishLaunching();
    application.applicationDidFinishLaunching();
    ASSERT_FALSE(platform::userDefaults()->contains("BVPref WMain"));
    chooseMenuItem("Quitter Odovia");
    EXPECT_TRUE(platform::userDefaults()->contains("BVPref WMain"));
    EXPECT_GE(terminationRequests, 1);
}

TEST_F(MenuActionsTest, UpdateWithoutTheUpdaterOpensTheWebSite)
{
    // Installed elsewhere than in the applications folder, it does not count.
    updaterBundle(home() + "/Downloads");
    application.webupdate(nullptr);
    EXPECT_TRUE(workspace->launchedApplications.isEmpty());
    EXPECT_EQ(openedUrls(), QStringList{"https://www.brenvik.fr/"});
}

TEST_F(MenuActionsTest, UpdateLaunchesTheUpdaterOfTheMakersFolder)
{
    const QString applications = system->applications.first();
    updaterBundle(applications);
    const QString preferred = updaterBundle(applications + "/BRENVIK");
    application.webupdate(nullptr);
    EXPECT_EQ(workspace->launchedApplications, QStringList{preferred});
    EXPECT_TRUE(openedUrls().isEmpty());
}

} // namespace
