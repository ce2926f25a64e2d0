#pragma once

#include <QString>

namespace StringUtil {

// Splits the street field of an exchange file: five characters of number, then the street. num gets
// the first five characters (all of a shorter text) without their leading "0" and then their trailing
// spaces; voie gets the text from its sixth character, or "" when it has fewer than six.
// "00012RUE DE LA PAIX" gives "12" and "RUE DE LA PAIX". Outputs are optional; a null text gives "".
void explodeEDInum(const QString& text, QString* num, QString* voie);

} // namespace StringUtil
