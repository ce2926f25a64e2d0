#pragma once

#include <QString>

namespace StringUtil {

// The civility code of a contact record: 1 Monsieur, 2 Madame, 3 Mademoiselle. "M" gives 1, "Mme"
// and "Madame" 2, "Mle", "Mlle", "Melle" and "Mademoiselle" 3, in any letter case. A text of ASCII
// digits only (the empty text too) is a stored code less one: "0", "1" and "2" give 1, 2 and 3, any
// other number 1. Every other word, "Monsieur" included, gives 1.
qint64 codeFromMMmeMlle(const QString& text);

} // namespace StringUtil
