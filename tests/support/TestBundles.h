#pragma once

#include <QString>
#include <QVariantMap>

// Lays out an application bundle "<folder>/<name>.app" whose Info.plist holds the given text keys,
// and answers its path.
QString writeBundle(const QString& folder, const QString& name, const QMap<QString, QString>& infoTexts);

// Copies a real program (a sleeping one by default) to the path, executable, so that a child process
// started from it runs from there; answers the path, or an empty text when the copy failed.
QString copyProgram(const QString& path, const QString& program = QStringLiteral("/bin/sleep"));
