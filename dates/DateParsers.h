#pragma once

#include <QDateTime>
#include <QString>

// Readers of the fixed layouts that BVConvDay2 writes, each the counterpart of one writer. A text that
// does not follow the layout exactly, or goes on after it, gives nil, as does a day or time that does not
// exist (31/04/2024, 24:00:00). The result is in the default time zone, at 00:00:00 when the layout has
// no time; a time that the clocks skip is moved past the skip.
namespace BVConvDay {

QDateTime dateWithFormatSQL(const QString& text);             // 2024-03-05
QDateTime dateWithFormatFrench(const QString& text);          // 05/03/2024
QDateTime dateWithFormatFrenchShort(const QString& text);     // 05/03/24
QDateTime dateWithFormatFrenchTimestamp(const QString& text); // 05/03/2024 14:07:09
QDateTime dateWithFormatTimestampSQL(const QString& text);    // 2024-03-05 14:07:09
QDateTime dateWithFormatJJMMAAAA(const QString& text);        // 05032024
QDateTime dateWithFormatJJMMAAAA2(const QString& text);       // 05 03 2024
QDateTime dateWithFormatJJMMAA(const QString& text);          // 050324
QDateTime dateWithFormatAAAAMMJJ(const QString& text);        // 20240305

} // namespace BVConvDay

namespace dates {

// Reads a text with a format of directives: %d day, %m month, %H hour, %M minute and %S second, each of
// one or two digits; %Y a year of four digits; %y a year of two digits, 69 to 99 for 1969 to 1999 and
// 00 to 68 for 2000 to 2068; %% a percent sign. Every other character of the format must be there as it
// stands. Nil on any mismatch.
QDateTime dateWithCalendarFormat(const QString& text, const QString& format);

} // namespace dates
