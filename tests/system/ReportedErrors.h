#pragma once

#include <QList>
#include <QRegularExpression>
#include <QStringList>

// The error numbers that displayError wrote to a captured console, in order.
inline QList<qint64> reportedErrors(const QStringList& console)
{
    static const QRegularExpression errorLine(QStringLiteral("^Error (\\d+)$"));
    QList<qint64> numbers;
    for (const QString& line : console) {
        const QRegularExpressionMatch match = errorLine.match(line);
        if (match.hasMatch())
            numbers.append(match.captured(1).toLongLong());
    }
    return numbers;
}
