#include "identifiers/CompanyNumbers.h"

#include "base/DisplayError.h"
#include "identifiers/IdentifierAlert.h"
#include "strings/NumericTests.h"
#include "system/MacRoman.h"
#include "text/UText.h"

#include <new>
#include <optional>

namespace StringUtil {

namespace {

// No memory left for the bytes of the text to check.
constexpr qint64 kErrorNoBuffer = 946;
// The text to check holds a character Mac OS Roman cannot represent, such as a digit of another
// script: the caller let through more than ASCII digits.
constexpr qint64 kErrorNotMacRoman = 15089;

constexpr qsizetype kSirenLength = 9;
constexpr qsizetype kSiretLength = 14;

enum class Fault
{
    None,
    Length,
    NotDigits,
    Key
};

Fault faultOf(const QString& text, qsizetype length)
{
    if (text.size() != length)
        return Fault::Length;
    if (!isNumeric(text))
        return Fault::NotDigits;
    return check1_2(text) ? Fault::None : Fault::Key;
}

// Monaco and the Pacific collectivities (post codes 98...) register their companies outside the
// French directory: their numbers follow no rule of ours.
bool registeredElsewhere(const QString& postCode)
{
    return postCode.startsWith(QLatin1String("98"));
}

} // namespace

bool check1_2(const QString& text)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = macRoman::encode(text);
    } catch (const std::bad_alloc&) {
        displayError(kErrorNoBuffer);
        return false;
    }
    if (!bytes) {
        displayError(kErrorNotMacRoman);
        return false;
    }
    int sum = 0;
    bool doubled = false;
    for (auto byte = bytes->crbegin(); byte != bytes->crend(); ++byte) {
        if (*byte < '0' || *byte > '9')
            return false;
        int digit = *byte - '0';
        if (doubled) {
            digit *= 2;
            // The sum of the two digits of 10 to 18.
            if (digit >= 10)
                digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool checkStrictSIRENDisplayError(const QString& text, bool displayError)
{
    QString message;
    switch (faultOf(text, kSirenLength)) {
    case Fault::None:
        return true;
    case Fault::Length:
        message = UText::locString(QStringLiteral("kErreurSIRENETNbreChiffres"), qint64(kSirenLength));
        break;
    case Fault::NotDigits:
        message = UText::locString(QStringLiteral("kSIRENETNonNumeric"), qint64(kSirenLength));
        break;
    case Fault::Key:
        message = UText::localizedString(QStringLiteral("kSIRENETError"));
        break;
    }
    return identifiers::reject(displayError, QStringLiteral("kErreurSIRENTitre"), message);
}

bool checkStrictSIRETDisplayError(const QString& text, bool displayError)
{
    QString messageKey;
    switch (faultOf(text, kSiretLength)) {
    case Fault::None:
        return true;
    case Fault::Length:
        messageKey = QStringLiteral("kErreurSIRETNbreChiffres");
        break;
    case Fault::NotDigits:
        messageKey = QStringLiteral("kSIRENETNonNumeric");
        break;
    case Fault::Key:
        messageKey = QStringLiteral("kSIRENETError");
        break;
    }
    return identifiers::reject(displayError, QStringLiteral("kErreurSIRETTitre"), UText::localizedString(messageKey));
}

bool checkSIRENDisplayError(const QString& text, bool displayError, const QString& postCode)
{
    if (text.isEmpty() || registeredElsewhere(postCode))
        return true;
    return checkStrictSIRENDisplayError(text, displayError);
}

bool checkSIRET1DisplayError(const QString& text, bool displayError, const QString& postCode)
{
    if (text.isEmpty() || registeredElsewhere(postCode))
        return true;
    return checkStrictSIRETDisplayError(text, displayError);
}

bool checkSIRETDisplayError(const QString& text, bool displayError, const QString& postCode)
{
    if (text.isEmpty())
        return true;
    if (!checkSIRET1DisplayError(text, displayError, postCode))
        return false;
    if (registeredElsewhere(postCode))
        return true;
    return checkSIRENDisplayError(text.left(kSirenLength), displayError, postCode);
}

} // namespace StringUtil
