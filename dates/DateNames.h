#pragma once

#include <QDateTime>
#include <QString>

// Month and weekday names of a date, in French, and its RFC 1123 form.
namespace BVConvDay2 {

// The month's full name in the current locale (janvier); "" when the locale has none.
QString frenchMonth(const QDateTime& date);
// The month's abbreviated name, the text of the key kMoisAbrege1 to kMoisAbrege12.
QString shortFrenchMonth(const QDateTime& date);
// J F M A M J Jt A S O N D.
QString veryShortFrenchMonth(const QDateTime& date);
// The month's name after "of": d'avril, d'août, d'octobre, de mars; "" when the month has no name.
QString ofFrenchMonth(const QDateTime& date);
// mar 5 followed by the abbreviated month of the list kListeMoisAbrege.
QString shortFrenchDate(const QDateTime& date);
// Ma 5.
QString veryShortFrenchDate(const QDateTime& date);
// Tue, 05 Mar 2024 13:07:09 GMT: every field in GMT, the names from the lists kListDays3 and kListMonth3.
QString rfc1123DateTime(const QDateTime& date);

} // namespace BVConvDay2
