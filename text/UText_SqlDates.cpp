/*
 * Reads SQL timestamp and date text and rewrites it in French display form, giving "" when the
 * text does not parse.
 */
#include "dates/DateLayouts.h"
#include "dates/DateParsers.h"
#include "text/UText.h"

QString UText::pgsqlTimeStamp(const QString& text)
{
    const QDateTime timestamp = BVConvDay::dateWithFormatTimestampSQL(text);
    return timestamp.isValid() ? BVConvDay2::formatFrenchTimestamp(timestamp) : QStringLiteral("");
}

QString UText::pgsqlConvertDate(const QString& text, QDateTime* date)
{
    const QDateTime read = BVConvDay::dateWithFormatSQL(text);
    // The parsed value is stored even when it is invalid.
    if (date)
        *date = read;
    return read.isValid() ? BVConvDay2::formatFrench(read) : QStringLiteral("");
}
