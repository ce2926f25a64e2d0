#pragma once

#include <QStringView>

namespace StringUtil {

// The civilities and legal forms that may begin a name text ("M. ", "Mme ", "SARL ", "SCI "...), each
// with the space that ends it. The length of the one that begins the text, in any letter case, its
// space included; 0 when none does. Since every one ends with a space, no two can begin a text.
qsizetype titlePrefixLength(QStringView text);

} // namespace StringUtil
