#pragma once

#include <QDateTime>
#include <QString>

// The fixed layouts in which dates are written: SQL literals and timestamps, French display forms,
// compact forms for file names and exchange files. Each is written on the wall clock of the default time
// zone, with ASCII digits whatever the user's locale (except formatEEEEJJMMAAAA, in the current locale's
// words). Nil for a nil date. Examples for Tuesday 5 March 2024 at 14:07:09.123.
namespace BVConvDay2 {

QString formatSQL(const QDateTime& date);                // 2024-03-05
QString formatQuotesSQL(const QDateTime& date);          // '2024-03-05'
QString formatFrench(const QDateTime& date);             // 05/03/2024
QString formatFrenchSmall(const QDateTime& date);        // 05/03/24
QString formatFrenchEtat(const QDateTime& date);         // 05.03.24
QString formatFullSeparatorPoint(const QDateTime& date); // 05.03.2024
QString formatJJMMAAAA(const QDateTime& date);           // 05032024
QString formatJJMMAAAA2(const QDateTime& date);          // 05 03 2024
QString formatEEEEJJMMAAAA(const QDateTime& date);       // mardi 5 mars 2024
QString formatJJMMAA(const QDateTime& date);             // 050324
QString formatJJMM(const QDateTime& date);               // 05/03
QString formatJJMM2(const QDateTime& date);              // 0503
QString formatJJMMAAHHMM(const QDateTime& date);         // 05/03/24 14:07
QString formatJJMMAAAAHHMM(const QDateTime& date);       // 05/03/2024 14:07
QString formatJJMMAAAAAHHHMM(const QDateTime& date);     // 05/03/2024 à 14 H 07
QString formatJJMMAAAAAHHMMSS(const QDateTime& date);    // 05/03/2024 à 14:07:09
QString formatJJMMAAHHMMSS(const QDateTime& date);       // 05-03-24-140709
QString formatAAAAMMJJ(const QDateTime& date);           // 20240305
QString formatAAAAMM(const QDateTime& date);             // 202403
QString formatAAAAMMJJHHMM2(const QDateTime& date);      // 202403051407
QString formatAAAAMMJJHHMMSS(const QDateTime& date);     // 20240305140709
QString formatAAAAMMJJHHMMSSFFF(const QDateTime& date);  // 20240305140709123
QString formatAAMMJJHHMMSSFFF(const QDateTime& date);    // 240305140709123
QString formatAAAAMMJJHHMM(const QDateTime& date);       // 2024-03-05 14 H 07
QString formatAAMMJJ(const QDateTime& date);             // 240305
QString formatAAMM(const QDateTime& date);               // 2403
QString formatAAMM2(const QDateTime& date);              // 24/03
QString formatMMJJ(const QDateTime& date);               // 03-05
QString formatMMAAAA(const QDateTime& date);             // 032024
QString formatMMAAAA2(const QDateTime& date);            // 03/2024
QString formatMMAA(const QDateTime& date);               // 0324
QString formatMMAA2(const QDateTime& date);              // 03/24
QString formatAAAA(const QDateTime& date);               // 2024
QString formatAA(const QDateTime& date);                 // 24
QString formatMonth(const QDateTime& date);              // 03
QString formatDay(const QDateTime& date);                // 05
QString formatHHMMSS(const QDateTime& date);             // 14:07:09
QString formatHHMM(const QDateTime& date);               // 14 H 07
QString formatHHMM2(const QDateTime& date);              // 1407
QString formatHHMM3(const QDateTime& date);              // 14:07
QString formatHH(const QDateTime& date);                 // 14
QString formatMM(const QDateTime& date);                 // 07
QString formatTimestampSQL(const QDateTime& date);       // 2024-03-05 14:07:09
QString formatTimestampForFile(const QDateTime& date);   // 2024-03-05 140709
QString formatFrenchTimestamp(const QDateTime& date);    // 05/03/2024 14:07:09
QString formatTimestampT(const QDateTime& date);         // 2024-03-05T14:07:09

} // namespace BVConvDay2
