#include "text/UText.h"

#include "dates/DateLayouts.h"

#include <QCoreApplication>

QString UText::localizedString(const QString& key)
{
    return QCoreApplication::translate("Localizable", key.toUtf8().constData());
}

QString UText::locString(const QString& key, const QDateTime& date)
{
    return locString(key, BVConvDay2::formatFrench(date));
}

QString UText::locStringWithBeforeNb(const QString& keyPattern, qint64 number)
{
    return locStringBefore(keyPattern, number);
}

QString UText::locStringWithBeforeText(const QString& keyPattern, const QString& text)
{
    return locStringBefore(keyPattern, text);
}
