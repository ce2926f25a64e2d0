#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The pieces of a text between occurrences of a separator text, trimmed of white space (Zs and tab)
// at both ends; empty pieces are dropped. An empty separator leaves the text in one piece.
namespace StringUtil {

QStringList toArrayWithSeparator(const QString& text, const QString& separator);
QSet<QString> toSetWithSeparator(const QString& text, const QString& separator);

} // namespace StringUtil
