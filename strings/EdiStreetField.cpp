/*
 * Splits a fixed-width street field: the number is cut from the first kNumberWidth units and
 * cleaned, and the street is whatever follows.
 */
#include "strings/EdiStreetField.h"

#include "strings/CharSetDeletion.h"
#include "strings/OutReference.h"

namespace StringUtil {

namespace {

constexpr qsizetype kNumberWidth = 5;

} // namespace

void explodeEDInum(const QString& text, QString* num, QString* voie)
{
    static const CharSet zeros = CharSet::fromCharacters(u"0");
    // std::min keeps first() within a text shorter than five units.
    QString number = delFirstCharIfInCharSet(text.first(std::min(kNumberWidth, text.size())), zeros);
    while (number.endsWith(u' '))
        number.chop(1);
    setOut(num, number);
    setOut(voie, text.size() > kNumberWidth ? text.sliced(kNumberWidth) : QString());
}

} // namespace StringUtil
