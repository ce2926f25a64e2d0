#include "dates/DateNames.h"

#include "dates/DateComponents.h"
#include "text/UText.h"

namespace BVConvDay2 {

namespace {

// Sunday first, as the weekday number counts.
const char16_t* const kTwoLetterDays[] = {u"Di", u"Lu", u"Ma", u"Me", u"Je", u"Ve", u"Sa"};
const char16_t* const kThreeLetterDays[] = {u"dim", u"lun", u"mar", u"mer", u"jeu", u"ven", u"sam"};
const char16_t* const kOneLetterMonths[] = {u"J", u"F", u"M", u"A", u"M", u"J", u"Jt", u"A", u"S", u"O", u"N", u"D"};

// The entry of a localized list of names separated by ","; null when the list is missing (its key
// comes back alone) or has no such entry.
QString listEntry(const char* key, qint64 index)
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
    if (!date.isValid())
        return {};
    QString result = QString::fromUtf16(kThreeLetterDays[weekday(date)]) + text::formatText(" %ld ", day(date));
    const QString monthName = listEntry("kListeMoisAbrege", month(date) - 1);
    if (!monthName.isNull())
        result += monthName;
    return result;
}

QString veryShortFrenchDate(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    return QString::fromUtf16(kTwoLetterDays[weekday(date)]) + text::formatText(" %ld", day(date));
}

QString rfc1123DateTime(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime gmt = date.toUTC();
    const QDate day = gmt.date();
    const QTime time = gmt.time();
    QString result;
    const QString dayName = listEntry("kListDays3", day.dayOfWeek() % 7);
    if (!dayName.isNull())
        result += text::formatText("%@, ", dayName);
    result += text::formatText("%@ ", UText::stringWithInt(day.day(), 2));
    result += listEntry("kListMonth3", day.month() - 1);
    result += text::formatText(" %ld ", day.year());
    result += text::formatText("%@:", UText::stringWithInt(time.hour(), 2));
    result += text::formatText("%@:", UText::stringWithInt(time.minute(), 2));
    result += text::formatText("%@ GMT", UText::stringWithInt(time.second(), 2));
    return result;
}

} // namespace BVConvDay2
