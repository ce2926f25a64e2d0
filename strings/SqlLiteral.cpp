/*
 * Escapes the apostrophes of a text for an SQL literal.
 */
#include "strings/SqlLiteral.h"

namespace StringUtil {

QString sqlString(const QString& text)
{
    // Hands back the text itself, uncopied, when nothing needs doubling.
    if (!text.contains(u'\''))
        return text;
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

} // namespace StringUtil
