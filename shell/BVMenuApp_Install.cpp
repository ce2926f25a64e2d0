#include "shell/BVMenuApp.h"

#include "base/TextFormat.h"
#include "dialogs/LegacyPanel.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "shell/ApplicationPaths.h"
#include "shell/BVApplication.h"
#include "shell/SiblingApplications.h"
#include "strings/FixedLengthField.h"
#include "system/MacRoman.h"
#include "text/UText.h"

#include <QFileInfo>

namespace {

// Compared as the bytes the family's files hold; a path Mac OS Roman cannot write equals no path.
bool sameInstallPath(const QString& path, const QString& expected)
{
    const auto pathBytes = macRoman::encode(path);
    const auto expectedBytes = macRoman::encode(expected);
    return pathBytes && expectedBytes && *pathBytes == *expectedBytes;
}

bool mayRunFromAnywhere(const QString& bundlePath)
{
    // A translocated or temporary copy, or a developer's build.
    if (bundlePath.startsWith(QLatin1String("/private/")))
        return true;
    return BVApplicationSmall::developerFlag() &&
           (bundlePath.contains(QLatin1String("/build/")) || bundlePath.contains(QLatin1String("/DerivedData/")));
}

// The folder that holds the bundle, or, for a bundle inside another one, the outer bundle without ".app".
QString installFolder(const QString& bundlePath)
{
    QString folder = QFileInfo(bundlePath).path();
    const qsizetype app = folder.indexOf(QLatin1String(".app"));
    if (app >= 0)
        folder.truncate(app);
    return folder;
}

QString applicationVersion()
{
    const BVApplication* application = BVApplication::sharedApplication();
    return application ? application->appVersion() : QString();
}

} // namespace

bool BVMenuApp::checkAppPath()
{
    const QString bundlePath = platform::Bundle::main().path();
    const QString expected = UText::localizedString(QStringLiteral("kCheminApp"));
    if (sameInstallPath(bundlePath, expected) || mayRunFromAnywhere(bundlePath))
        return true;

    const QString folder = installFolder(bundlePath);
    const QString title = QStringLiteral("kErreurLogiciel2");
    const QString quit = QStringLiteral("kBoutonQuitter");
    std::optional<LegacyPanel> panel;
    if (bundlePath.contains(QLatin1String(".app/Contents/Resources/Install/BRENVIK/"))) {
        BVApplicationSmall::logConsole("Incorrect path install %@", bundlePath);
        panel.emplace(title, UText::locString(QStringLiteral("kCheminApp3"), folder), quit);
    } else {
        BVApplicationSmall::logConsole("Incorrect path %@ (version %@)", bundlePath, applicationVersion());
        BVApplicationSmall::logConsole("Correct path   %@", expected);
        panel.emplace(title, UText::locString(QStringLiteral("kCheminApp2"), folder, QFileInfo(expected).path()), quit,
                      QStringLiteral("kBoutonContinuer"));
    }
    if (panel->run() != LegacyPanel::kDefaultReturn)
        return true;
    platform::terminateApplication();
    return false;
}

QString BVMenuApp::versionsForOnlineHelp()
{
    QString url = QStringLiteral("");
    for (const siblings::Sibling& row : siblings::all()) {
        if (row.helpNumber != siblings::kNotListed)
            versionForApp(row.helpNumber, BVAdditions::bvApplicationPath(row.key), url);
    }
    return url;
}

void BVMenuApp::versionForApp(qint64 number, const QString& path, QString& url)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const auto bundle = platform::Bundle::at(path);
    if (!bundle)
        return;
    const QStringList parts = bundle->infoText(QStringLiteral("CFBundleShortVersionString")).split(QLatin1Char('.'));
    if (parts.size() != 3)
        return;
    // Padded with leading zeros, and cut to the last digits when longer: "3.1.12" gives "03012".
    const QString code = StringUtil::fixLenStr(parts[0], '0', 2, 0, 0) + StringUtil::fixLenStr(parts[1], '0', 2, 0, 0) +
                         StringUtil::fixLenStr(parts[2], '0', 1, 0, 0);
    url += text::formatText("&a%ld=%@", number, UText::urlStringWithPercent(code));
}
