/*
 * Writes dates through one ICU SimpleDateFormat that is cached for each layout. write first turns
 * the date into its wall-clock reading and picks a locale name. Then, under the mutex, it rebuilds
 * the formatter through makeFormatter when there is none or the locale name has changed. The
 * formatter's calendar is set to GMT, so the wall-clock milliseconds are printed without any zone
 * shift.
 */
#include "dates/IcuDateLayout.h"

#include "base/Console.h"
#include "dates/CalendarContext.h"

#include <QLocale>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace dates {

namespace {

const QString& posixLocaleName()
{
    static const QString name = QStringLiteral("en_US_POSIX");
    return name;
}

} // namespace

IcuDateLayout::IcuDateLayout(const char16_t* pattern, Locale locale) : _pattern(pattern), _locale(locale) {}

QString IcuDateLayout::write(const QDateTime& date)
{
    const QDateTime wall = dates::wallClock(date);
    if (!wall.isValid())
        return {};
    const QString localeName = _locale == Locale::Posix ? posixLocaleName() : QLocale().name();
    const std::lock_guard<std::mutex> lock(_mutex);
    // A failed build leaves _formatter null. Each later call therefore tries the build again, even
    // with the same locale.
    if (!_formatter || localeName != _localeName)
        makeFormatter(localeName);
    if (!_formatter)
        return {};

    // The wall-clock reading is handed over as if it were GMT, the formatter's zone.
    icu::UnicodeString text;
    _formatter->format(UDate(wall.toMSecsSinceEpoch()), text);
    // getBuffer holds UTF-16 units, which have the same layout as QChar, so the text is copied
    // unit for unit with its length.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

void IcuDateLayout::makeFormatter(const QString& localeName)
{
    // The formatter is reset first so that a failed build leaves no formatter from the previous
    // locale in place.
    _formatter.reset();
    _localeName = localeName;
    const icu::Locale locale(localeName.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(_pattern), locale, status);
    auto calendar = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    // Without this the calendar turns Julian before October 1582, while Qt's dates stay Gregorian.
    calendar->setGregorianChange(U_DATE_MIN, status);
    // A single check covers all three ICU calls, because each call leaves a failure already held
    // in status in place.
    if (U_FAILURE(status)) {
        logConsole("*** Date layout %@ in %@: %s", QString::fromUtf16(_pattern), localeName, u_errorName(status));
        return;
    }
    // adoptCalendar takes ownership of the calendar, hence the release.
    formatter->adoptCalendar(calendar.release());
    _formatter = std::move(formatter);
}

} // namespace dates
