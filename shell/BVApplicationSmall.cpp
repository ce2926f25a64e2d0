/*
 * Implements the family's common application delegate. Construction installs the numbered-error
 * report, reads the developer marker and the bundle's name and version. The platform then calls
 * will-finish, which sets up the main menu, the launcher menu and turns off window tabbing.
 * Did-finish runs the console line, the macOS check, the help menu, the decimal separators and the
 * force-quit handler, then calls the subclass's openApplication; will-terminate follows at the
 * end. Company hooks answer zero or empty here, and the database hooks report a numbered error.
 */
#include "shell/BVApplicationSmall.h"

#include "dialogs/UDialog.h"
#include "platform/Bundle.h"
#include "platform/CallStack.h"
#include "platform/DialogPresenter.h"
#include "platform/MainMenu.h"
#include "platform/SystemFacts.h"
#include "platform/WindowTabbing.h"
#include "platform/Workspace.h"
#include "shell/ApplicationPaths.h"
#include "shell/BVMenuApp.h"
#include "shell/ForceQuit.h"
#include "shell/MainMenuResource.h"
#include "shell/MakerAddresses.h"
#include "shell/SiblingApplications.h"
#include "system/UFile.h"
#include "text/UText.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {

// Error numbers of the hooks that only the applications with a company database implement;
// reaching one here is a programming mistake of the caller.
constexpr qint64 kErrorCompanyTable = 15047;   // companyTable
constexpr qint64 kErrorCompanyTableWith = 913; // companyTableWith
constexpr qint64 kErrorDatabase = 15048;       // database
constexpr qint64 kErrorExecuteSelect = 16156;  // executeSelect

// The first macOS version the family runs on, as a version code.
constexpr qint32 kOldestMacOSVersion = 0x110000;

constexpr qsizetype kLongestDiagnosticMessage = 10000;

// Shared by every instance; each construction overwrites it.
bool developerFlagValue = false;

const QString& consoleRule()
{
    // Frames each start and stop entry in the console.
    static const QString rule(79, QLatin1Char('-'));
    return rule;
}

QString developerMarkerPath()
{
    // The marker sits beside the maker's own entry of the data volume.
    const QFileInfo makerEntry(platform::SystemFacts::current().dataVolumeFolder() + QStringLiteral("/.brenvik"));
    // path() drops the last name, so the marker is ".debug" in the same folder as the maker's
    // entry.
    return makerEntry.path() + QStringLiteral("/.debug");
}

QString versionOfMainBundle(const platform::Bundle& bundle)
{
    const QString shortVersion = bundle.infoText(QStringLiteral("CFBundleShortVersionString"));
    const QString build = bundle.infoText(QStringLiteral("CFBundleVersion"));
    // A missing short version reads as "", and the build is appended with no separator: short
    // "2.1" with build "5" gives "2.15".
    QString version = shortVersion.isNull() ? QStringLiteral("") : shortVersion;
    if (!build.isEmpty())
        version = text::formatText("%@%@", version, build);
    return version;
}

QString describeCallStack()
{
    QStringList lines;
    for (const quintptr address : platform::callStackReturnAddresses())
        lines.append(QStringLiteral("0x") + QString::number(address, 16));
    return text::formatText("%@", lines);
}

} // namespace

BVApplicationSmall::BVApplicationSmall()
{
    installErrorReport();
    developerFlagValue = UFile::checkOldVersion(developerMarkerPath());
    const platform::Bundle bundle = platform::Bundle::main();
    _appVersion = versionOfMainBundle(bundle);
    _appName = bundle.infoText(QStringLiteral("CFBundleName"));
}

BVApplicationSmall::~BVApplicationSmall() = default;

bool BVApplicationSmall::developerFlag()
{
    return developerFlagValue;
}

void BVApplicationSmall::applicationWillFinishLaunching()
{
    // The menu bar is loaded first so that the launcher menu has a main menu to append to.
    loadMainMenu(this);
    if (_createMenuApp)
        BVMenuApp::installMenuHelmar();
    platform::disableAutomaticWindowTabbing();
}

void BVApplicationSmall::applicationDidFinishLaunching()
{
    _dumpStartingAppNameAndVersionInConsole();
    UFile::getOSXVersion(&_macOSVersion, &_macOSVersionString, &_macOSExact1, &_macOSExact2, &_macOSExact3);
    // On too old a macOS, the alert has run and termination has been asked for, so the rest of the
    // launch is skipped.
    if (refuseOldMacOS())
        return;

    auto helpMenu = std::make_unique<QMenu>(QStringLiteral("HelpMenu"));
    platform::MainMenu::shared().setHelpMenu(std::move(helpMenu));

    if (developerFlag()) {
        // Asked for only when the line may be written: the bundle's Info.plist was read at construction.
        const QString bundlePath = platform::Bundle::main().path();
        if (bundlePath.startsWith(QLatin1String("/private/")))
            logConsole("Current path: %@", bundlePath);
    }

    workOutDecimalSeparators();
    if (_checkForceQuit)
        installForceQuitHandler();
    _isServer = true;
    // Comes last, so subclasses find the macOS version, separators, menus and force-quit handler
    // already set.
    openApplication();
}

bool BVApplicationSmall::refuseOldMacOS()
{
    if (_macOSVersion >= kOldestMacOSVersion)
        return false;
    platform::DialogRequest request;
    request.kind = platform::DialogKind::LegacyPanel;
    request.messageText = QStringLiteral("Ouverture du logiciel impossible");
    request.informativeText = text::formatText(
        "%@", QStringLiteral("Ce logiciel nécessite une version de macOS 11 ou ultérieure pour fonctionner, donc "
                             "vous ne pouvez pas l'utiliser sur votre ordinateur.\n\nVous devez d'abord mettre à "
                             "jour macOS."));
    request.buttons = {{QStringLiteral("Quitter")}};
    platform::DialogPresenter::current().runModal(request);
    platform::terminateApplication();
    return true;
}

void BVApplicationSmall::workOutDecimalSeparators()
{
    _correctDecimal = UText::decimalSeparator();
    _wrongDecimal = QString();
    // The wrong separator is the other one of comma and period; any other decimal separator leaves
    // it null.
    if (_correctDecimal == QLatin1String(","))
        _wrongDecimal = QStringLiteral(".");
    else if (_correctDecimal == QLatin1String("."))
        _wrongDecimal = QStringLiteral(",");
    // The wrong separator is dropped when it is also the thousands separator: a locale with ","
    // for decimals and "." for thousands gets no wrong separator.
    if (!_wrongDecimal.isNull() && _wrongDecimal == UText::thousandSeparator())
        _wrongDecimal = QString();
}

void BVApplicationSmall::applicationWillTerminate()
{
    _dumpStoppingAppNameAndVersionInConsole();
}

void BVApplicationSmall::openApplication() {}

void BVApplicationSmall::website(QObject*)
{
    platform::Workspace::current().openUrl(maker::webPage(QStringLiteral("/")));
}

void BVApplicationSmall::webupdate(QObject* sender)
{
    const QString updater = BVAdditions::bvApplicationPath(siblings::updateApplication().key);
    // The updater sibling is launched only when it is found and passes checkOldVersion; otherwise
    // the website opens instead.
    if (!updater.isNull() && UFile::checkOldVersion(updater))
        platform::Workspace::current().launchApplication(updater);
    else
        website(sender);
}

void BVApplicationSmall::email(QObject*)
{
    platform::Workspace::current().openUrl(QUrl(QStringLiteral("mailto:") + maker::supportEmail()));
}

void BVApplicationSmall::helpApp(QObject*) {}

void BVApplicationSmall::help(QObject*) {}

qint64 BVApplicationSmall::companyID() const
{
    return 0;
}

QVariantMap BVApplicationSmall::companySettings() const
{
    return {};
}

qint64 BVApplicationSmall::userID() const
{
    return 0;
}

void BVApplicationSmall::setCabinet(bool) {}

void BVApplicationSmall::macOSVersion1(qint32* version1, qint32* version2, qint32* version3) const
{
    if (version1)
        *version1 = _macOSExact1;
    if (version2)
        *version2 = _macOSExact2;
    if (version3)
        *version3 = _macOSExact3;
}

QString BVApplicationSmall::companyTable()
{
    displayError(kErrorCompanyTable);
    return QStringLiteral("");
}

QString BVApplicationSmall::companyTableWith(const QString&)
{
    displayError(kErrorCompanyTableWith);
    return QStringLiteral("");
}

QObject* BVApplicationSmall::database()
{
    displayError(kErrorDatabase);
    return nullptr;
}

QVariant BVApplicationSmall::executeSelect(const QString&, qint64)
{
    displayError(kErrorExecuteSelect);
    return {};
}

void BVApplicationSmall::sendNotifPostgreSQL(QObject*, QObject*) {}

void BVApplicationSmall::sendNotifUpdateTable(QObject*, QObject*) {}

void BVApplicationSmall::displayError(qint64 number)
{
    ::displayError(number);
}

void BVApplicationSmall::installErrorReport()
{
    errorDisplay::install([](qint64 number) {
        // Shows the localised message for the number, then logs the call stack as it stood when
        // the error was reported.
        UDialog::displayOKTitle(QStringLiteral("kTitreErreur"), UText::locString(QStringLiteral("kMsgErreur"), number));
        logConsole("%@", describeCallStack());
    });
}

void BVApplicationSmall::displayBrenvikMessage(const QString& message)
{
    if (!developerFlag())
        return;
    QString shown = message;
    // Null and overlong messages are replaced by markers, while an empty message is shown as it
    // is.
    if (message.isNull())
        shown = QStringLiteral("++ NIL ++");
    else if (message.size() > kLongestDiagnosticMessage)
        shown = QStringLiteral("++ LENGTH > 10000 ++");
    UDialog::displayOKTitle(QStringLiteral("Debug"), shown);
}

void BVApplicationSmall::_dumpStartingAppNameAndVersionInConsole()
{
    // The rule comes before the start entry and after the stop entry, so each run is framed in the
    // console.
    logConsole("%@", consoleRule());
    logConsole("Starting %@ (%@)", _appName, _appVersion);
}

void BVApplicationSmall::_dumpStoppingAppNameAndVersionInConsole()
{
    logConsole("Stopping %@ (%@)", _appName, _appVersion);
    logConsole("%@", consoleRule());
}
