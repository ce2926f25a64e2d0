#pragma once

#include <QByteArray>
#include <QVariant>

namespace platform {

// Reads an XML or binary property list. Dictionaries become QVariantMap, arrays QVariantList,
// strings QString, integers qint64 (quint64 above its range), reals double, booleans bool,
// dates QDateTime (UTC) and data QByteArray. An unreadable document gives an invalid QVariant.
QVariant readPropertyList(const QByteArray& document);

// Writes the value as an XML property list, the reverse of readPropertyList (dates to the whole second,
// as the format keeps them). Empty when the value, or anything it holds, has no property-list form.
QByteArray writeXmlPropertyList(const QVariant& root);

} // namespace platform
