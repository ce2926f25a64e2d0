#include "identifiers/TaxNumber.h"

#include "base/Console.h"
#include "identifiers/IdentifierAlert.h"
#include "strings/IntegerValue.h"
#include "strings/NumericTests.h"

namespace StringUtil {

namespace {

constexpr qsizetype kLength = 13;
constexpr qint64 kKeyModulus = 511;

// These alerts are written in French in the code: the title and the button have no entry in the
// string table, so they show as they stand.
bool rejectTaxNumber(bool displayError, const QString& message)
{
    return identifiers::reject(displayError, QStringLiteral("Numéro fiscal erroné"), message, QStringLiteral("OK"));
}

// The message quotes the number as it was typed, spaces included.
bool rejectInvalid(const QString& text, bool displayError)
{
    return rejectTaxNumber(displayError,
                           text::formatText("Le numéro '%@' ne correspond pas à un numéro fiscal correct.", text));
}

} // namespace

bool checkSPIAndDisplayError(const QString& text, bool displayError)
{
    const QString digits = QString(text).remove(u' ');
    if (digits.size() != kLength)
        return rejectTaxNumber(displayError, QStringLiteral("Ce numéro doit comporter 13 chiffres"));
    if (!isStrictNumeric(digits) || digits.front() > u'3')
        return rejectInvalid(text, displayError);
    const qint64 number = integerValue(digits.first(10));
    const qint64 key = integerValue(digits.last(3));
    if ((number == 0 && key == 0) || number % kKeyModulus != key)
        return rejectInvalid(text, displayError);
    return true;
}

void _checkSPI(const QString& text, bool resultShouldBeOK)
{
    if (checkSPIAndDisplayError(text, false) != resultShouldBeOK)
        logConsole("bvTestsSPI: invalid with [%@]", text);
}

void bvTestsSPI()
{
    _checkSPI(QString(), false);
    _checkSPI(QString(kLength, u' '), false);
    _checkSPI(QStringLiteral("0000000000000"), false);
    // 1234567890 modulo 511 is 66, not 123.
    _checkSPI(QStringLiteral("12 34 567 890 123"), false);
    _checkSPI(QStringLiteral("0123456789211"), true);
    _checkSPI(QStringLiteral("01 23 456 789 211"), true);
    _checkSPI(QStringLiteral("   01 23 456 789 211  "), true);
    _checkSPI(QStringLiteral("1234567890066"), true);
    _checkSPI(QStringLiteral("3123456789460"), true);
    _checkSPI(QStringLiteral("0987654321164"), true);
}

} // namespace StringUtil
