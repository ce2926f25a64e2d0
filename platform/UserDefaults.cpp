#include "platform/UserDefaults.h"

#include <QStandardPaths>

namespace platform {

std::unique_ptr<QSettings> userDefaults()
{
#ifdef Q_OS_MACOS
    return std::make_unique<QSettings>(QStringLiteral("Brenvik"), QStringLiteral("Odovia"));
#else
    // QSettings keeps the folder it found first for the rest of the process; ask for it every time.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/Brenvik/Odovia.conf"), QSettings::IniFormat);
#endif
}

} // namespace platform
