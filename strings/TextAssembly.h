#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Texts made from characters and arrays. An element is written as "%@" writes it.
namespace StringUtil {

// count copies of the character whose Mac OS Roman byte is given; "" for a count of 0 or below.
// Reports error 945 and answers "" when the text cannot be allocated.
QString stringWithChar(char character, qint64 count);

// The elements in order, each followed by the separator except the last, followed by end; "" for
// an empty array.
QString stringWithArray(const QVariantList& array, const QString& separator, const QString& end);

// Each row as its fields joined by the field separator, then the line separator, the last row's
// included; an empty row is the line separator alone.
QString arrayToString(const QList<QVariantList>& rows, const QString& fieldSep, const QString& lineSep);

} // namespace StringUtil
