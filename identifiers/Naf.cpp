#include "identifiers/Naf.h"

#include "identifiers/IdentifierAlert.h"
#include "strings/NumericTests.h"
#include "text/UText.h"

namespace StringUtil {

bool checkNAFDisplayError(const QString& text, bool displayError)
{
    if (text.isEmpty())
        return true;
    // The letter is upper-cased as a whole text: a character whose capital is several letters
    // ("ß" is "SS") passes when they all are A to Z.
    if (text.size() == 5 && isStrictNumeric(text.first(4)) && isStrictUpperChar(text.sliced(4).toUpper()))
        return true;
    return identifiers::reject(displayError, QStringLiteral("kErreurNaf1"),
                               UText::localizedString(QStringLiteral("kErreurNaf2")));
}

} // namespace StringUtil
