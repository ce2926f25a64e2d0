#include "calculator/OdoviaApplication.h"
#include "platform/Bundle.h"
#include "shell/BVMenuApp.h"
#include "support/Isolation.h"
#include "support/TestBundles.h"

#include <QDir>

namespace {

const char* const kExpectedPath = "/opt/BRENVIK/Odovia.app";

struct PathCase
{
    const char* name;
    const char* bundlePath;
    bool developerMarker;
    qsizetype answer; // the button chosen when the alert shows
    bool goesOn;
    QStringList buttons;     // empty: no alert
    const char* folderNamed; // the folder the message names
    QStringList console;
};

const QStringList kBothButtons = {"Quitter", "Continuer"};
const QStringList kQuitOnly = {"Quitter"};

const PathCase kPaths[] = {
    {"ExpectedPath", kExpectedPath, false, 0, true, {}, nullptr, {}},
    {"Translocated", "/private/var/folders/xy/T/AppTranslocation/Odovia.app", false, 0, true, {}, nullptr, {}},
    {"BuildFolderWithMarker", "/home/dev/build/Odovia.app", true, 0, true, {}, nullptr, {}},
    {"BuildFolderWithoutMarkerQuits",
     "/home/dev/build/Odovia.app",
     false,
     0,
     false,
     kBothButtons,
     "/home/dev/build",
     {"Incorrect path /home/dev/build/Odovia.app (version 2.14)", "Correct path   /opt/BRENVIK/Odovia.app"}},
    {"WrongFolderContinues",
     "/home/u/Téléchargements/Odovia.app",
     false,
     1,
     true,
     kBothButtons,
     "/home/u/Téléchargements",
     {"Incorrect path /home/u/Téléchargements/Odovia.app (version 2.14)", "Correct path   /opt/BRENVIK/Odovia.app"}},
    {"InsideAnotherApplicationsInstaller",
     "/media/cd/Installeur.app/Contents/Resources/Install/BRENVIK/Odovia.app",
     false,
     0,
     false,
     kQuitOnly,
     "/media/cd/Installeur",
     {"Incorrect path install /media/cd/Installeur.app/Contents/Resources/Install/BRENVIK/Odovia.app"}},
};

class InstallPath : public IsolatedTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(InstallPath, IsCheckedAgainstTheLocalizedPath)
{
    const PathCase& pathCase = GetParam();
    if (pathCase.developerMarker)
        QDir().mkpath(system->dataVolume + "/.debug");
    // The bundle's version is read from its Info.plist; the path itself need not exist.
    const QString bundle =
        writeBundle(home(), "Odovia", {{"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", "4"}});
    platform::Bundle::setMainBundlePath(bundle);
    OdoviaApplication application;
    platform::Bundle::setMainBundlePath(pathCase.bundlePath);
    dialogs->answers = {pathCase.answer};

    EXPECT_EQ(BVMenuApp::checkAppPath(), pathCase.goesOn);
    EXPECT_EQ(terminationRequests, pathCase.goesOn ? 0 : 1);
    EXPECT_EQ(console, pathCase.console);
    if (pathCase.buttons.isEmpty()) {
        EXPECT_TRUE(dialogs->requests.isEmpty());
        return;
    }
    ASSERT_EQ(dialogs->requests.size(), 1);
    const platform::DialogRequest& alert = dialogs->requests.first();
    EXPECT_EQ(alert.messageText, "Emplacement du logiciel incorrect");
    EXPECT_TRUE(alert.informativeText.contains(QString("« ") + pathCase.folderNamed + " »"))
        << alert.informativeText.toStdString();
    if (pathCase.buttons.size() == 2) {
        EXPECT_TRUE(alert.informativeText.contains("« /opt/BRENVIK »")) << alert.informativeText.toStdString();
    }
    QStringList buttons;
    for (const platform::DialogButton& button : alert.buttons)
        buttons.append(button.title);
    EXPECT_EQ(buttons, pathCase.buttons);
}

INSTANTIATE_TEST_SUITE_P(InstallChecks, InstallPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

struct VersionCodeCase
{
    const char* name;
    const char* shortVersion; // null: no key
    const char* pair;         // "" when nothing is added
};

const VersionCodeCase kVersionCodes[] = {
    {"ShortPartsPadded", "3.1.12", "&a7=03012"},
    {"TwoDigitMajor", "10.0.5", "&a7=10005"},
    {"LongPartsKeepTheirEnd", "123.456.78", "&a7=23568"},
    {"TwoParts", "2.1", ""},
    {"FourParts", "2.1.0.4", ""},
    {"NoVersion", nullptr, ""},
    {"CodeIsPercentEscaped", "1.a b.2", "&a7=01%20b2"},
};

class HelpVersionCode : public IsolatedTest, public ::testing::WithParamInterface<VersionCodeCase>
{
};

TEST_P(HelpVersionCode, AppendsOnePairForAThreePartVersion)
{
    QMap<QString, QString> info{{"CFBundleIdentifier", "com.brenvik.Bilan"}};
    if (GetParam().shortVersion)
        info.insert("CFBundleShortVersionString", GetParam().shortVersion);
    const QString bundle = writeBundle(home(), "Bilan", info);
    QString url = "?v=1";
    BVMenuApp::versionForApp(7, bundle, url);
    EXPECT_EQ(url, QString("?v=1") + GetParam().pair);
}

INSTANTIATE_TEST_SUITE_P(InstallChecks, HelpVersionCode, ::testing::ValuesIn(kVersionCodes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, HelpVersionsNameTheInstalledApplicationsOfTheList)
{
    EXPECT_EQ(BVMenuApp::versionsForOnlineHelp(), "");
    EXPECT_FALSE(BVMenuApp::versionsForOnlineHelp().isNull());

    const QString makerFolder = system->applications.first() + "/BRENVIK";
    writeBundle(makerFolder, "Paie",
                {{"CFBundleIdentifier", "com.brenvik.Paie"}, {"CFBundleShortVersionString", "10.0.5"}});
    writeBundle(makerFolder, "Ecritures",
                {{"CFBundleIdentifier", "com.brenvik.Ecritures"}, {"CFBundleShortVersionString", "3.1.12"}});
    // Not in the help list, or without a version: nothing.
    writeBundle(makerFolder, "Conges",
                {{"CFBundleIdentifier", "com.brenvik.Conges"}, {"CFBundleShortVersionString", "1.0.0"}});
    writeBundle(makerFolder, "Bilan", {{"CFBundleIdentifier", "com.brenvik.Bilan"}});
    EXPECT_EQ(BVMenuApp::versionsForOnlineHelp(), "&a1=03012&a3=10005");
}

} // namespace
