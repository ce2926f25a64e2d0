#include "text/UText.h"

#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The keys under which the number formatters of the product family look for the user's separators.
const char* const kDecimalSeparatorKey = "NSDecimalSeparator";
const char* const kThousandsSeparatorKey = "NSThousandsSeparator";

// The clock's origin: 1 January 2001 00:00:00 GMT, in seconds after the Unix epoch.
constexpr double kClockOrigin = 978307200.0;

void storeWhereDifferent(QSettings& defaults, const char* key, const QString& separator)
{
    const QVariant stored = defaults.value(QLatin1String(key));
    if (!stored.isValid() || stored.toString() != separator)
        defaults.setValue(QLatin1String(key), separator);
}

} // namespace

QString UText::decimalSeparator()
{
    return QLocale().decimalPoint();
}

QString UText::thousandSeparator()
{
    return QLocale().groupSeparator();
}

QStringList UText::frenchMonthArray()
{
    const QLocale locale;
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(locale.monthName(month, QLocale::LongFormat));
    return names;
}

void UText::updateNSUserDefaultsFor10_4Formatter()
{
    const std::unique_ptr<QSettings> defaults = platform::userDefaults();
    storeWhereDifferent(*defaults, kDecimalSeparatorKey, decimalSeparator());
    storeWhereDifferent(*defaults, kThousandsSeparatorKey, thousandSeparator());
}

double UText::localizationSettings()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kClockOrigin;
}
