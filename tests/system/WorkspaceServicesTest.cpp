#include "FileTest.h"
#include "system/UFile.h"

#include <QDir>
#include <QImage>

namespace {

struct WebsiteCase
{
    const char* name;
    const char* address;
    const char* opened; // nullptr: nothing opens
};

const WebsiteCase kWebsiteCases[] = {
    {"HostWithSpacesAndNoScheme", "  www.exemple.fr\t", "http://www.exemple.fr"},
    {"HttpsUnchanged", "https://www.exemple.fr/Assistance.html", "https://www.exemple.fr/Assistance.html"},
    {"HttpUnchanged", "http://www.exemple.fr/?mtm_campaign=odovia", "http://www.exemple.fr/?mtm_campaign=odovia"},
    {"SpacesOnly", "    ", nullptr},
    {"Empty", "", nullptr},
    {"NotAnAddress", "www.exemple .fr", nullptr},
};

class OpenWebsite : public FileTest, public ::testing::WithParamInterface<WebsiteCase>
{
};

TEST_P(OpenWebsite, OpensTheTrimmedAddressWithAScheme)
{
    UFile::openWebsite(QString::fromUtf8(GetParam().address));

    const QList<QUrl> expected =
        GetParam().opened ? QList<QUrl>{QUrl(QString::fromUtf8(GetParam().opened))} : QList<QUrl>{};
    EXPECT_EQ(workspace->openedUrls, expected);
}

INSTANTIATE_TEST_SUITE_P(System, OpenWebsite, ::testing::ValuesIn(kWebsiteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop's tools that name the default browser are scripts on a PATH of the test's own; "%h" in
// what they print or in the entry stands for the home.
struct BrowserCase
{
    const char* name;
    const char* settingsAnswer; // nullptr: the tool fails
    const char* mimeAnswer;     // nullptr: the tool fails
    const char* entry;          // the desktop entry "navigateur.desktop"; nullptr: none
    bool hasIcon;
};

const BrowserCase kBrowserCases[] = {
    {"SettingsNameTheBrowser", "navigateur.desktop", nullptr, "[Desktop Entry]\nName=Navigateur\nIcon=%h/icon.png\n",
     true},
    {"MimeDefaultWhenSettingsFail", nullptr, "navigateur.desktop", "[Desktop Entry]\nIcon=%h/icon.png\n", true},
    {"MimeDefaultWhenSettingsSayNothing", "", "navigateur.desktop", "[Desktop Entry]\nIcon=%h/icon.png\n", true},
    {"SpacesAroundTheKey", "navigateur.desktop", nullptr, "[Desktop Entry]\nIcon = %h/icon.png\n", true},
    {"NoBrowserSet", nullptr, nullptr, "[Desktop Entry]\nIcon=%h/icon.png\n", false},
    {"EntryMissing", "navigateur.desktop", nullptr, nullptr, false},
    {"EntryOutsideTheApplicationsFolders", "../icon.desktop", nullptr, "[Desktop Entry]\nIcon=%h/icon.png\n", false},
    {"EntryWithoutIcon", "navigateur.desktop", nullptr, "[Desktop Entry]\nName=Navigateur\n", false},
    {"TranslatedIconOnly", "navigateur.desktop", nullptr, "[Desktop Entry]\nIcon[fr]=%h/icon.png\n", false},
    {"IconOfAnotherGroup", "navigateur.desktop", nullptr,
     "[Desktop Entry]\nName=Navigateur\n[Desktop Action new-window]\nIcon=%h/icon.png\n", false},
    {"IconUnreadable", "navigateur.desktop", nullptr, "[Desktop Entry]\nIcon=%h/missing.png\n", false},
};

class BrowserIcon : public FileTest, public ::testing::WithParamInterface<BrowserCase>
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        _savedPath = qgetenv("PATH");
        QDir().mkpath(home() + "/bin");
        qputenv("PATH", QFile::encodeName(home() + "/bin"));
    }
    void TearDown() override
    {
        qputenv("PATH", _savedPath);
        FileTest::TearDown();
    }

    // A tool that prints the answer, or fails.
    void writeTool(const QString& name, const char* answer)
    {
        const QByteArray body = answer ? "printf '%s\\n' '" + withHome(answer) + "'\n" : QByteArray("exit 1\n");
        const QString path = writeFile("bin/" + name, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }

    QByteArray withHome(const char* text) const { return QByteArray(text).replace("%h", QFile::encodeName(home())); }

private:
    QByteArray _savedPath;
};

TEST_P(BrowserIcon, IsTheDefaultBrowsersEntryIconAt32Pixels)
{
    writeTool("xdg-settings", GetParam().settingsAnswer);
    writeTool("xdg-mime", GetParam().mimeAnswer);
    QImage icon(64, 48, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(home() + "/icon.png"));
    QDir().mkpath(home() + "/.local/share/applications");
    if (GetParam().entry)
        writeFile(".local/share/applications/navigateur.desktop", withHome(GetParam().entry));
    // Beside the applications folder, reachable only through "..".
    writeFile(".local/share/icon.desktop", withHome("[Desktop Entry]\nIcon=%h/icon.png\n"));

    const QImage answer = UFile::webBrowserIcon();

    ASSERT_EQ(!answer.isNull(), GetParam().hasIcon);
    if (GetParam().hasIcon) {
        EXPECT_EQ(answer.size(), QSize(32, 32));
        EXPECT_EQ(answer.pixelColor(16, 16), QColor(Qt::red));
    }
}

INSTANTIATE_TEST_SUITE_P(System, BrowserIcon, ::testing::ValuesIn(kBrowserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, DefaultApplicationIsARandomTextOf64Characters)
{
    const QString first = UFile::defaultApplication();
    EXPECT_EQ(first.size(), 64);
    EXPECT_FALSE(first.startsWith("md5"));
    EXPECT_NE(UFile::defaultApplication(), first);
}

} // namespace
