#include "shell/BVMenuApp.h"

#include "base/Console.h"
#include "base/DisplayError.h"
#include "platform/DistributedNotifications.h"
#include "shell/BVApplication.h"
#include "shell/PreferenceFile.h"
#include "strings/IntegerValue.h"
#include "system/UFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kNoStartPostgresLogin = QStringLiteral("NoStartPostgresLogin");
const QString kNetworkDisabled = QStringLiteral("NetworkDisabled");
const QString kNoConnectionTimeout = QStringLiteral("NoConnectionTimeout");
const QString kDontUseSocket = QStringLiteral("DontUseSocket");
const QString kTransfertID = QStringLiteral("TransfertID");
const QString kTransfertDate = QStringLiteral("TransfertDate");

// How long a hand-over stays valid: counted in whole minutes, so up to 10 minutes and 59 seconds.
constexpr qint64 kLastValidMinute = 10;

qint64 currentCompany()
{
    const BVApplication* application = BVApplication::sharedApplication();
    return application ? application->companyID() : 0;
}

// Flags that count by their presence alone: NO stores "YES", YES removes the key.
void setAbsenceFlag(const QString& key, bool absent)
{
    QVariantMap preferences = BVMenuApp::readGeneralPref();
    if (absent)
        preferences.remove(key);
    else
        preferences.insert(key, QStringLiteral("YES"));
    BVMenuApp::writeGeneralPref(preferences);
}

} // namespace

QString BVMenuApp::generalPrefPath()
{
#ifdef Q_OS_MACOS
    return QDir::homePath() + QStringLiteral("/Library/Preferences/com.brenvik.General.plist");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/com.brenvik.General.plist");
#endif
}

QVariantMap BVMenuApp::readGeneralPref()
{
    return readPreferenceFile(generalPrefPath());
}

QVariantMap BVMenuApp::readPreferenceFile(const QString& path)
{
    return preferenceFile::read(path);
}

void BVMenuApp::writeGeneralPref(const QVariantMap& dictionary)
{
    const QString path = generalPrefPath();
    const QString folder = QFileInfo(path).absolutePath();
    // A new account may not have its configuration folder yet.
    QDir().mkpath(folder);
    const QString tested = QFileInfo::exists(path) ? path : folder;
    if (!QFileInfo(tested).isWritable()) {
        displayError(kErrorPreferenceNotWritable);
        return;
    }
    QString error;
    if (!preferenceFile::writeOwnerOnly(path, dictionary, &error))
        logConsole("### writeGeneralPref: %@ not written: %@", path, error);
}

bool BVMenuApp::startPostgresLogin()
{
    return !readGeneralPref().contains(kNoStartPostgresLogin);
}

void BVMenuApp::setStartPostgresLogin(bool start)
{
    setAbsenceFlag(kNoStartPostgresLogin, start);
}

bool BVMenuApp::networkMode()
{
    return !readGeneralPref().contains(kNetworkDisabled);
}

void BVMenuApp::setNetworkMode(bool on)
{
    setAbsenceFlag(kNetworkDisabled, on);
}

bool BVMenuApp::slowInternetConnection()
{
    return readGeneralPref().contains(kNoConnectionTimeout);
}

bool BVMenuApp::useSocket()
{
    const QVariant value = readGeneralPref().value(kDontUseSocket);
    if (value.metaType().id() != QMetaType::QString)
        return true;
    return StringUtil::integerValue(value.toString()) == 0;
}

void BVMenuApp::updateSocket()
{
    if (UFile::checkTempFolder() || !useSocket())
        return;
    QVariantMap preferences = readGeneralPref();
    preferences.insert(kDontUseSocket, QStringLiteral("1"));
    writeGeneralPref(preferences);
    logConsole("updateSocket: disabled");
}

qint64 BVMenuApp::readTransfertCompany()
{
    const QVariantMap preferences = readGeneralPref();
    const QVariant company = preferences.value(kTransfertID);
    const QVariant date = preferences.value(kTransfertDate);
    if (!preferenceFile::isNumber(company) || company.toLongLong() == 0 || date.metaType().id() != QMetaType::QDateTime)
        return 0;
    const qint64 elapsedSeconds = date.toDateTime().secsTo(QDateTime::currentDateTimeUtc());
    // A record dated in the future is no longer valid either.
    if (elapsedSeconds < 0 || elapsedSeconds / 60 > kLastValidMinute)
        return 0;
    return company.toLongLong();
}

void BVMenuApp::writeTransfertCompany()
{
    const qint64 company = currentCompany();
    if (company == 0) {
        clearTransfertCompany();
        return;
    }
    QVariantMap preferences = readGeneralPref();
    preferences.insert(kTransfertID, company);
    preferences.insert(kTransfertDate, QDateTime::currentDateTimeUtc());
    writeGeneralPref(preferences);
}

void BVMenuApp::clearTransfertCompany()
{
    QVariantMap preferences = readGeneralPref();
    preferences.remove(kTransfertID);
    preferences.remove(kTransfertDate);
    writeGeneralPref(preferences);
}

void BVMenuApp::refreshBrenvikCompta()
{
    platform::postDistributedNotification(QStringLiteral("com.brenvik.compta.RefreshEcritures"),
                                          QString::number(currentCompany()));
}
