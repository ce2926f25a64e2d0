#pragma once

#include <QString>

// A reversible shuffle of the characters (UTF-16 units) of a text: position i of the shaken text takes
// the character at the i-th position p of the walk p = (p + step) mod n from p = 1, step being
// rounding::coprimeStep(n), so that the walk visits every position once.
namespace StringUtil {

QString shakeString(const QString& text);
// unshakeString(shakeString(text)) == text for every text.
QString unshakeString(const QString& text);

} // namespace StringUtil
