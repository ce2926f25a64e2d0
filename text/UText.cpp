#include "text/UText.h"

#include <QCoreApplication>
#include <QLocale>

QString UText::localizedString(const QString& key)
{
    return QCoreApplication::translate("Localizable", key.toUtf8().constData());
}

QString UText::decimalSeparator()
{
    return QLocale().decimalPoint();
}

QString UText::thousandSeparator()
{
    return QLocale().groupSeparator();
}
