/*
 * Builds the INSEE code of a commune from its postal code and three-digit commune number, and
 * splits an intracommunity VAT number into its prefix and identifier. Corsican postal codes
 * starting with "20" are sent to 2A or 2B by a binary search of the sorted table.
 */
#include "text/UText.h"

#include <algorithm>
#include <iterator>

namespace {

// The communes of Corsica numbered in department 2A (Corse-du-Sud); every other number of a Corsican
// postal code is in 2B (Haute-Corse). Sorted, for a binary search.
constexpr int kCorseDuSud[] = {1,   4,   6,   8,   11,  14,  17,  18,  19,  21,  22,  24,  26,  27,  28,  31,  32,  35,
                               38,  40,  41,  48,  56,  60,  61,  62,  64,  65,  66,  70,  71,  85,  89,  90,  91,  92,
                               94,  98,  99,  100, 103, 104, 108, 114, 115, 117, 118, 119, 127, 128, 129, 130, 131, 132,
                               133, 139, 141, 142, 144, 146, 154, 158, 160, 163, 174, 181, 186, 189, 191, 196, 197, 198,
                               200, 203, 204, 209, 211, 212, 215, 228, 232, 240, 247, 249, 253, 254, 258, 259, 262, 266,
                               268, 269, 270, 271, 272, 276, 278, 279, 282, 284, 285, 288, 295, 300, 308, 310, 312, 322,
                               323, 324, 326, 330, 331, 336, 345, 348, 349, 351, 357, 358, 359, 360, 362, 363};

// The commune is read as a decimal number, so "004" gives 4, which is in the table. Any character
// other than a digit gives false, and the code then takes "2B".
bool isInCorseDuSud(const QString& commune)
{
    int number = 0;
    for (const QChar character : commune) {
        if (character < u'0' || character > u'9')
            return false;
        number = number * 10 + (character.unicode() - u'0');
    }
    return std::binary_search(std::begin(kCorseDuSud), std::end(kCorseDuSud), number);
}

} // namespace

QString UText::createCodeINSEE(const QString& postalCode, const QString& commune)
{
    // Any other length gives "", with no partial code. For example, a four-digit postal code is
    // rejected.
    if (postalCode.size() != 5 || commune.size() != 3)
        return QStringLiteral("");
    const QStringView department = QStringView(postalCode).left(2);
    // Overseas codes take three digits of the postal code and only the last two of the commune:
    // "97411" with "415" gives "97415".
    if (department == u"97" || department == u"98" || department == u"99")
        return postalCode.left(3) + commune.right(2);
    if (department == u"20")
        return (isInCorseDuSud(commune) ? QStringLiteral("2A") : QStringLiteral("2B")) + commune;
    // Mainland codes take the department and the whole commune: "75001" with "056" gives "75056".
    return postalCode.left(2) + commune;
}

qint64 UText::VATNumber(const QString& number, bool isFrenchCompany, QString* prefixIntraCom, QString* ident)
{
    // The country code, and for a French company the two-digit key that follows it.
    const qsizetype prefixLength = isFrenchCompany ? 4 : 2;
    // "FR12345678901" for a French company gives "FR12" and "345678901". A shorter number goes
    // whole into the prefix, with an empty identifier.
    const bool complete = number.size() >= prefixLength;
    if (prefixIntraCom)
        *prefixIntraCom = complete ? number.left(prefixLength) : (number.isNull() ? QStringLiteral("") : number);
    if (ident)
        *ident = complete ? number.mid(prefixLength) : QStringLiteral("");
    // 0 means the number was split, and 1 means it was too short to hold the prefix.
    return complete ? 0 : 1;
}
