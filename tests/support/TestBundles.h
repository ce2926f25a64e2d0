#pragma once

#include <QString>
#include <QVariantMap>

// Lays out an application bundle "<folder>/<name>.app" whose Info.plist holds the given text keys,
// and answers its path.
QString writeBundle(const QString& folder, const QString& name, const QMap<QString, QString>& infoTexts);
