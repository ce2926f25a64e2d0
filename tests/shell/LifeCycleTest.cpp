#include "calculator/OdoviaApplication.h"
#include "platform/Bundle.h"
#include "platform/MainMenu.h"
#include "support/Isolation.h"
#include "support/TestBundles.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

namespace {

const QString kRule(79, QLatin1Char('-'));

class LifeCycleTest : public IsolatedTest
{
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        platform::Bundle::setMainBundlePath(
            writeBundle(home(), "Odovia",
                        {{"CFBundleName", "Odovia"}, {"CFBundleShortVersionString", "2.1"}, {"CFBundleVersion", "4"}}));
    }

    static QList<QMainWindow*> openWindows()
    {
        QList<QMainWindow*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* main = qobject_cast<QMainWindow*>(window); main && main->isVisible())
                windows.append(main);
        }
        return windows;
    }
};

TEST_F(LifeCycleTest, RunWritesTheStartAndStopLinesAroundTheCalculatorWindow)
{
    {
        OdoviaApplication application;
        EXPECT_EQ(BVApplication::sharedApplication(), &application);
        application.applicationWillFinishLaunching();
        application.applicationDidFinishLaunching();
        EXPECT_EQ(console, (QStringList{kRule, "Starting Odovia (2.14)"}));

        const QList<QMainWindow*> windows = openWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.first()->windowTitle(), "Odovia");
        EXPECT_EQ(terminationRequests, 0);

        windows.first()->close();
        EXPECT_EQ(terminationRequests, 1);
        application.applicationWillTerminate();
    }
    EXPECT_EQ(console, (QStringList{kRule, "Starting Odovia (2.14)", "Stopping Odovia (2.14)", kRule}));
    EXPECT_EQ(BVApplication::sharedApplication(), nullptr);
}

TEST_F(LifeCycleTest, StartUpFacts)
{
    system->version = {15, 1, 3};
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    OdoviaApplication application;
    application.applicationWillFinishLaunching();
    application.applicationDidFinishLaunching();

    EXPECT_EQ(application.macOSVersion(), 0x150000);
    EXPECT_EQ(application.macOSVersionString(), "15.1");
    qint32 major = 0, minor = 0, patch = 0;
    application.macOSVersion1(&major, &minor, &patch);
    EXPECT_EQ(std::tie(major, minor, patch), std::make_tuple(15, 1, 3));
    EXPECT_EQ(application.correctDecimal(), ",");
    EXPECT_EQ(application.wrongDecimal(), ".");
    EXPECT_TRUE(application.isServer());
    EXPECT_EQ(application.companyID(), 0);
    EXPECT_EQ(application.userID(), 0);
    EXPECT_EQ(application.appID(), 0);
    EXPECT_TRUE(application.companySettings().isEmpty());

    QMenu* helpMenu = platform::MainMenu::shared().helpMenu();
    ASSERT_NE(helpMenu, nullptr);
    EXPECT_EQ(helpMenu->title(), "HelpMenu");
    EXPECT_TRUE(helpMenu->actions().isEmpty());
}

struct VersionPartsCase
{
    const char* name;
    bool major, minor, patch; // which out-references are given
};

const VersionPartsCase kVersionParts[] = {
    {"NoneAskedFor", false, false, false}, {"MajorOnly", true, false, false},  {"MinorOnly", false, true, false},
    {"PatchOnly", false, false, true},     {"AllButMajor", false, true, true},
};

class VersionParts : public LifeCycleTest, public ::testing::WithParamInterface<VersionPartsCase>
{
};

TEST_P(VersionParts, OnlyTheGivenOutReferencesAreWritten)
{
    system->version = {15, 1, 3};
    BVApplicationSmall application;
    application.applicationDidFinishLaunching();
    qint32 major = -1, minor = -1, patch = -1;
    application.macOSVersion1(GetParam().major ? &major : nullptr, GetParam().minor ? &minor : nullptr,
                              GetParam().patch ? &patch : nullptr);
    EXPECT_EQ(major, GetParam().major ? 15 : -1);
    EXPECT_EQ(minor, GetParam().minor ? 1 : -1);
    EXPECT_EQ(patch, GetParam().patch ? 3 : -1);
}

INSTANTIATE_TEST_SUITE_P(BVApplicationSmall, VersionParts, ::testing::ValuesIn(kVersionParts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycleTest, VersionsOutsideTheCodeRangeAreNotRefused)
{
    // Unreadable, older and newer systems all get the code 0x990000, above the oldest accepted one.
    for (const platform::OperatingSystemVersion version :
         {platform::OperatingSystemVersion{}, platform::OperatingSystemVersion{10, 15, 7},
          platform::OperatingSystemVersion{20, 0, 0}}) {
        system->version = version;
        OdoviaApplication application;
        application.applicationDidFinishLaunching();
        EXPECT_EQ(application.macOSVersion(), 0x990000);
        EXPECT_EQ(openWindows().size(), 1);
        EXPECT_TRUE(dialogs->requests.isEmpty());
        openWindows().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct VersionCase
{
    const char* name;
    const char* shortVersion; // null: the key is absent
    const char* build;
    const char* version;
};

const VersionCase kVersions[] = {
    {"ShortVersionAndBuild", "2.1", "4", "2.14"},
    {"NoBuildNumber", "3.0", nullptr, "3.0"},
    {"EmptyBuildNumber", "3.0", "", "3.0"},
    {"NoShortVersion", nullptr, "12", "12"},
    {"Nothing", nullptr, nullptr, ""},
};

class VersionRule : public IsolatedTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(VersionRule, JoinsShortVersionAndBuildWithoutSeparator)
{
    QMap<QString, QString> info{{"CFBundleName", "Odovia"}};
    if (GetParam().shortVersion)
        info.insert("CFBundleShortVersionString", GetParam().shortVersion);
    if (GetParam().build)
        info.insert("CFBundleVersion", GetParam().build);
    platform::Bundle::setMainBundlePath(writeBundle(home(), "Odovia", info));

    const OdoviaApplication application;
    EXPECT_EQ(application.appVersion(), GetParam().version);
    EXPECT_FALSE(application.appVersion().isNull());
    EXPECT_EQ(application.appName(), "Odovia");
}

INSTANTIATE_TEST_SUITE_P(Bundle, VersionRule, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeparatorCase
{
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    const char* correct;
    const char* wrong; // null: no wrong separator
};

const SeparatorCase kSeparators[] = {
    {"FrenchCommaAndSpaceGrouping", QLocale::French, QLocale::France, ",", "."},
    {"GermanCommaAndPointGrouping", QLocale::German, QLocale::Germany, ",", nullptr},
    {"EnglishPointAndCommaGrouping", QLocale::English, QLocale::UnitedStates, ".", nullptr},
    {"SwissPointAndApostropheGrouping", QLocale::German, QLocale::Switzerland, ".", ","},
};

class DecimalSeparators : public IsolatedTest, public ::testing::WithParamInterface<SeparatorCase>
{
};

TEST_P(DecimalSeparators, WrongDecimalIsTheOtherUnlessItGroupsThousands)
{
    QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
    OdoviaApplication application;
    application.applicationDidFinishLaunching();
    EXPECT_EQ(application.correctDecimal(), GetParam().correct);
    if (GetParam().wrong)
        EXPECT_EQ(application.wrongDecimal(), GetParam().wrong);
    else
        EXPECT_TRUE(application.wrongDecimal().isNull()) << application.wrongDecimal().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locale, DecimalSeparators, ::testing::ValuesIn(kSeparators),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
