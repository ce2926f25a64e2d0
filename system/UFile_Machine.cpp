/*
 * Gathers facts about the running machine from platform::SystemFacts: the system version, the
 * computer's name, the time since boot, whether the file manager started after this process, and
 * the system log since boot. legacyConsoleSinceStartup builds on startupTime, and computerName
 * shows an error before each fallback answer.
 */
#include "system/UFile.h"

#include "base/DisplayError.h"
#include "base/TextFormat.h"
#include "platform/SystemFacts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringDecoder>

namespace {

// Error numbers of the computer name; neither is the caller's mistake.
constexpr qint64 kErrorUnreadableHostName = 15057; // the system gave no host name
constexpr qint64 kErrorHostNameNotUtf8 = 15985;    // the host name's bytes are not UTF-8

const QString kUnknownComputer = QStringLiteral("inconnu");

} // namespace

void UFile::getOSXVersion(qint32* versionCode, QString* stringVersion, qint32* version1, qint32* version2,
                          qint32* version3)
{
    const platform::OperatingSystemVersion version = platform::SystemFacts::current().macOSVersion();
    const bool known = version.major >= 11 && version.major <= 19;
    *versionCode = known ? (version.major - 11) * 0x10000 + 0x110000 : 0x990000;
    if (stringVersion)
        *stringVersion = text::formatText("%d.%d", version.major, version.minor);
    if (version1)
        *version1 = version.major;
    if (version2)
        *version2 = version.minor;
    if (version3)
        *version3 = version.patch;
}

QString UFile::computerName()
{
    const platform::SystemFacts& system = platform::SystemFacts::current();
    const QString name = system.computerName();
    if (!name.isEmpty())
        return name;
    // The host name serves only when the system gives no computer name.
    const std::optional<QByteArray> hostName = system.hostName();
    if (!hostName) {
        displayError(kErrorUnreadableHostName);
        return kUnknownComputer;
    }
    // A fresh decoder reports through hasError any bytes that are not valid UTF-8, and the
    // unknown-computer name is returned instead of a damaged name.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(*hostName);
    if (utf8.hasError()) {
        displayError(kErrorHostNameNotUtf8);
        return kUnknownComputer;
    }
    return decoded;
}

quint64 UFile::startupTime()
{
    const std::optional<qint64> boot = platform::SystemFacts::current().bootTime();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A boot moment ahead of the clock (the clock was set back) must not wrap round to centuries.
    if (!boot || *boot > now)
        return 0;
    return quint64(now - *boot);
}

bool UFile::reopenedAfterReboot()
{
    const std::optional<qint64> fileManager = platform::SystemFacts::current().fileManagerProcessId();
    // Also true when no file-manager process is found; otherwise the two process ids are compared.
    return !fileManager || *fileManager > QCoreApplication::applicationPid();
}

QString UFile::legacyConsoleSinceStartup()
{
    // When the boot time is unknown, startupTime gives 0 and the log is asked for from now.
    const qint64 boot = QDateTime::currentSecsSinceEpoch() - qint64(startupTime());
    const QString log = platform::SystemFacts::current().systemLogSince(boot);
    // A null log becomes an empty, non-null string.
    return log.isNull() ? QStringLiteral("") : log;
}
