#include "dates/DateNames.h"

#include "dates/CalendarContext.h"
#include "dates/DateComponents.h"
#include "text/UText.h"

namespace BVConvDay2 {

namespace {

// Sunday first, as the weekday number counts.
const char16_t* const kTwoLetterDays[] = {u"Di", u"Lu", u"Ma", u"Me", u"Je", u"Ve", u"Sa"};
const char16_t* const kThreeLetterDays[] = {u"dim", u"lun", u"mar", u"mer", u"jeu", u"ven", u"sam"};
const char16_t* const kOneLetterMonths[] = {u"J", u"F", u"M", u"A", u"M", u"J", u"Jt", u"A", u"S", u"O", u"N", u"D"};

// The entry of a localized list of names of the RFC 1123 form, separated by ","; null when the list is
// missing (its key comes back alone) or has no such entry.
QString rfcListEntry(const char* key, qint64 index)
{
    const QStringList names = UText::localizedString(QString::fromLatin1(key)).split(QLatin1Char(','));
    if (names.size() < 2 || index < 0 || index >= names.size())
        return {};
    return names.at(index);
}

} // namespace

QString frenchMonth(const QDateTime& date)
{
    const QStringList names = UText::frenchMonthArray();
    const qint64 index = month(date) - 1;
    if (index < 0 || index >= names.size())
        return QStringLiteral("");
    return names.at(index);
}

QString shortFrenchMonth(const QDateTime& date)
{
    return UText::locStringWithBeforeNb(QStringLiteral("kMoisAbrege%ld"), month(date));
}

QString veryShortFrenchMonth(const QDateTime& date)
{
    const qint64 number = month(date);
    if (number < 1 || number > 12)
        return QStringLiteral("");
    return QString::fromUtf16(kOneLetterMonths[number - 1]);
}

QString ofFrenchMonth(const QDateTime& date)
{
    const QString name = frenchMonth(date);
    if (name.isEmpty())
        return QStringLiteral("");
    if (name.startsWith(u'a') || name.startsWith(u'o'))
        return text::formatText("d'%@", name);
    return text::formatText("de %@", name);
}

QString shortFrenchDate(const QDateTime& date)
{
    if (!dates::isWithinCalendar(date))
        return {};
    QString result = QString::fromUtf16(kThreeLetterDays[weekday(date)]) + text::formatText(" %ld ", day(date));
    // The month is left out only when the list has no name for it: a single name, even the key that comes
    // back for a missing list, names January.
    const QStringList monthNames = UText::localizedString(QStringLiteral("kListeMoisAbrege")).split(u',');
    const qint64 number = month(date);
    if (number <= monthNames.size())
        result += monthNames.at(number - 1);
    return result;
}

QString veryShortFrenchDate(const QDateTime& date)
{
    if (!dates::isWithinCalendar(date))
        return {};
    return QString::fromUtf16(kTwoLetterDays[weekday(date)]) + text::formatText(" %ld", day(date));
}

QString rfc1123DateTime(const QDateTime& date)
{
    if (!dates::isWithinCalendar(date))
        return {};
    const QDateTime gmt = date.toUTC();
    const QDate day = gmt.date();
    const QTime time = gmt.time();
    QString result;
    const QString dayName = rfcListEntry("kListDays3", day.dayOfWeek() % 7);
    if (!dayName.isNull())
        result += text::formatText("%@, ", dayName);
    result += text::formatText("%@ ", UText::stringWithInt(day.day(), 2));
    result += rfcListEntry("kListMonth3", day.month() - 1);
    result += text::formatText(" %ld ", day.year());
    result += text::formatText("%@:", UText::stringWithInt(time.hour(), 2));
    result += text::formatText("%@:", UText::stringWithInt(time.minute(), 2));
    result += text::formatText("%@ GMT", UText::stringWithInt(time.second(), 2));
    return result;
}

} // namespace BVConvDay2
