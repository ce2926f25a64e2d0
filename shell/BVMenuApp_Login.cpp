#include "shell/BVMenuApp.h"

#include "base/DisplayError.h"
#include "platform/UserDefaults.h"
#include "shell/PreferenceFile.h"
#include "system/MacRoman.h"

namespace {

const QString kLoginUser = QStringLiteral("LoginUser");
const QString kLoginPassword = QStringLiteral("LoginPassword");
const QString kShouldUseTouchIDAtLogin = QStringLiteral("ShouldUseTouchIDAtLogin");
// Kept by earlier versions in each application's own user defaults, beside the login.
const QString kLegacyFileFormat = QStringLiteral("FileFormat");
const QString kLegacyAutoTimer = QStringLiteral("AutoTimer");

// What is added to unit i of a text of n units to scramble it.
quint16 scramblingShift(qsizetype length, qsizetype i)
{
    return static_cast<quint16>(length / 2 + 400 + 2 * i - 3 * (i / 3));
}

// The user defaults write a boolean as the text "true" or "false"; the file keeps it as a boolean.
QVariant legacyFlag(const QVariant& stored)
{
    if (stored.metaType().id() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
    }
    return stored;
}

QString textOrEmpty(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString(QLatin1String(""));
}

} // namespace

QString BVMenuApp::openFile(const QString& text)
{
    QString scrambled(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        scrambled[i] = QChar(static_cast<quint16>(text.at(i).unicode() + scramblingShift(text.size(), i)));
    return scrambled;
}

QString BVMenuApp::closeFile(const QString& text)
{
    QString plain(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        plain[i] = QChar(static_cast<quint16>(text.at(i).unicode() - scramblingShift(text.size(), i)));
    if (!macRoman::encode(plain))
        return QStringLiteral("");
    return plain;
}

void BVMenuApp::saveIcon(const QString& user, const QString& password, const QVariant& touchID)
{
    QVariantMap preferences = readGeneralPref();
    preferences.insert(kLoginUser, user.isNull() ? QStringLiteral("") : user);
    preferences.insert(kLoginPassword, openFile(password.isNull() ? QStringLiteral("") : password));
    if (touchID.isValid())
        preferences.insert(kShouldUseTouchIDAtLogin, touchID);
    writeGeneralPref(preferences);
}

void BVMenuApp::readIcon(QString* user, QString* password, QVariant* touchID)
{
    if (!user || !password) {
        displayError(kErrorLoginWithoutOutput);
        return;
    }
    const QVariantMap preferences = readGeneralPref();
    QVariant readUser = preferences.value(kLoginUser);
    QVariant readPassword = preferences.value(kLoginPassword);
    QVariant readFlag = preferences.value(kShouldUseTouchIDAtLogin);

    const auto defaults = platform::userDefaults();
    if (defaults->contains(kLoginUser) || defaults->contains(kLoginPassword) ||
        defaults->contains(kShouldUseTouchIDAtLogin)) {
        const QString legacyUser = defaults->value(kLoginUser).toString();
        const QString legacyPassword = defaults->value(kLoginPassword).toString();
        const QVariant legacyTouchID = legacyFlag(defaults->value(kShouldUseTouchIDAtLogin));
        for (const QString& key :
             {kLoginUser, kLoginPassword, kShouldUseTouchIDAtLogin, kLegacyFileFormat, kLegacyAutoTimer})
            defaults->remove(key);
        defaults->sync();
        const bool fileHasUser = !textOrEmpty(readUser).isEmpty();
        if (!legacyUser.isEmpty() && !fileHasUser) {
            // The legacy password is scrambled as the file's is.
            saveIcon(legacyUser, closeFile(legacyPassword), legacyTouchID);
            readUser = legacyUser;
            readPassword = legacyPassword;
            readFlag = legacyTouchID;
        }
    }

    *user = textOrEmpty(readUser);
    *password =
        readPassword.metaType().id() == QMetaType::QString ? closeFile(readPassword.toString()) : QStringLiteral("");
    if (touchID)
        *touchID = preferenceFile::isNumber(readFlag) ? readFlag : QVariant();
}
