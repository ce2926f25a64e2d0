#include "identifiers/Nir.h"

#include "identifiers/IdentifierAlert.h"
#include "strings/IntegerValue.h"
#include "strings/NumericTests.h"
#include "text/UText.h"

#include <algorithm>

namespace StringUtil {

namespace {

constexpr qsizetype kShortLength = 13;
constexpr qsizetype kKeyedLength = 15;
constexpr qint64 kKeyModulus = 97;

qint64 valueAt(const QString& text, qsizetype position, qsizetype length)
{
    return integerValue(text.sliced(position, length));
}

bool within(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

// Besides the calendar months, the registry's conventional ones: 20, 30 to 42, 50 and above.
bool validMonth(qint64 month)
{
    return within(month, 1, 12) || month == 20 || within(month, 30, 42) || month >= 50;
}

// The department of birth against the two-digit year of birth: Corsica has been two departments, 2A
// and 2B, since 1976, and those born there before keep 20; 96 is taken only with the years 26 to 67.
qint64 departmentFault(const QString& text)
{
    const qint64 year = valueAt(text, 1, 2);
    const QString department = text.sliced(5, 2);
    if (isStrictNumeric(department)) {
        if (department == QLatin1String("96") && !within(year, 26, 67))
            return nir::kDepartment96AgainstYear;
        if (department == QLatin1String("00"))
            return nir::kDepartment00;
        if (department == QLatin1String("20") && !within(year, 26, 75))
            return nir::kCorsicaAgainstYear;
        return nir::kValid;
    }
    if (department != QLatin1String("2A") && department != QLatin1String("2B"))
        return nir::kNotDigits;
    return within(year, 26, 75) ? nir::kCorsicaAgainstYear : nir::kValid;
}

QString messageKeyOf(qint64 code)
{
    switch (code) {
    case nir::kWrongLength:
        return QStringLiteral("kErreurNIRNbreCar");
    case nir::kWrongSex:
        return QStringLiteral("kErreurNIRSexe");
    case nir::kNotDigits:
    case nir::kKeyForeignCharacter:
    case nir::kKeyLetterMisplaced:
        return QStringLiteral("kErreurNIRChiffre");
    case nir::kCorsicaAgainstYear:
        return QStringLiteral("kErreurNIRDepCorse");
    case nir::kDepartment96AgainstYear:
        return QStringLiteral("kErreurNIRDep96");
    case nir::kWrongMonth:
        return QStringLiteral("kErreurNIRMois");
    case nir::kCommune000:
        return QStringLiteral("kErreurNIRCommune");
    case nir::kRegistration000:
        return QStringLiteral("kErreurNIRNumeroRegistre");
    case nir::kPlaceholder:
    case nir::kThirteenEndingInNines:
    case nir::kFifteenEndingInNines:
        return QStringLiteral("kErreurNIR1");
    case nir::kDepartment00:
        return QStringLiteral("kErreurNIRDep00");
    case nir::kWrongKey:
        return QStringLiteral("kErreurKeyNIR");
    case nir::kWrongKeyOfProvisional:
        return QStringLiteral("kErreurDSN30001");
    default:
        return QStringLiteral("kErreurNIRNonRepertoriee");
    }
}

} // namespace

qint64 checkNIR(const QString& text)
{
    const qsizetype length = text.size();
    if (length == 0 || length == 6 || length == 7)
        return nir::kValid;
    if (length >= 8 && text.at(5) == u'-')
        return nir::kValid;
    if (length != kShortLength && length != kKeyedLength)
        return nir::kWrongLength;
    if (length == kShortLength && text.endsWith(QLatin1String("999999")) &&
        !text.endsWith(QLatin1String("999999999999")))
        return nir::kThirteenEndingInNines;
    if (length == kKeyedLength && text.endsWith(QLatin1String("99999999")))
        return nir::kFifteenEndingInNines;
    // Only the low byte of the first unit is read; a unit that merely ends in "1" or "2" is refused by
    // the digit test that follows.
    const char sex = char(text.front().unicode() & 0xFF);
    if (sex != '1' && sex != '2')
        return nir::kWrongSex;
    if (!isStrictNumeric(text.first(6)) || !isStrictNumeric(text.sliced(7, 6)))
        return nir::kNotDigits;
    if (const qint64 fault = departmentFault(text))
        return fault;
    if (text.sliced(7, 3) == QLatin1String("000"))
        return nir::kCommune000;
    if (text.sliced(10, 3) == QLatin1String("000"))
        return nir::kRegistration000;
    if (text == QLatin1String("1111111111111"))
        return nir::kPlaceholder;
    if (!validMonth(valueAt(text, 3, 2)))
        return nir::kWrongMonth;
    return length == kShortLength ? nir::kValid : checkKeyNIR(text);
}

qint64 checkKeyNIR(const QString& text)
{
    if (text.size() != kKeyedLength)
        return nir::kKeyNotFifteenLong;
    qint64 base = 0;
    qint64 rest = 0;
    if (isStrictNumeric(text)) {
        base = valueAt(text, 0, 7);
        rest = valueAt(text, 7, 6);
    } else {
        const auto keyCharacter = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'A' || c == u'B'; };
        if (!std::all_of(text.begin(), text.end(), keyCharacter))
            return nir::kKeyForeignCharacter;
        QString digits = text;
        digits[6] = u'0';
        if (!isStrictNumeric(digits))
            return nir::kKeyLetterMisplaced;
        base = valueAt(digits, 0, 7) - (text.contains(u'A') ? 1 : 2);
        rest = valueAt(digits, 7, 6);
    }
    const qint64 key = valueAt(text, 13, 2);
    const qint64 remainder = ((base % kKeyModulus) * 1'000'000 + rest) % kKeyModulus;
    if (key == kKeyModulus - remainder)
        return nir::kValid;
    return text.endsWith(QLatin1String("999999")) ? nir::kWrongKeyOfProvisional : nir::kWrongKey;
}

qint64 checkNIRDisplayError(const QString& text, bool displayError)
{
    const qint64 code = checkNIR(text);
    if (code != nir::kValid)
        identifiers::reject(displayError, QStringLiteral("kErreurNIRTitre"),
                            UText::localizedString(messageKeyOf(code)));
    return code;
}

bool isEqualNIR13(const QString& text, const QString& other)
{
    return text.left(kShortLength).compare(other.left(kShortLength), Qt::CaseInsensitive) == 0;
}

} // namespace StringUtil
