#pragma once

#include <QString>

// The social-security number (NIR): sex, year and month of birth, department (2A and 2B for Corsica),
// commune and registration number, 13 characters, or 15 with the key. Positions below are 0-based.
namespace StringUtil {

// What checkNIR answers: 0 for a number taken as valid, else the first reason found to refuse it.
namespace nir {
enum Code : qint64
{
    kValid = 0,
    kWrongLength = 1,
    kWrongSex = 2,
    kNotDigits = 3,
    kCorsicaAgainstYear = 4,
    kDepartment96AgainstYear = 5,
    kWrongMonth = 6,
    kCommune000 = 7,
    kRegistration000 = 8,
    kPlaceholder = 9,
    kDepartment00 = 10,
    kThirteenEndingInNines = 11,
    kFifteenEndingInNines = 12,
    kKeyNotFifteenLong = 21,
    kKeyForeignCharacter = 22,
    kKeyLetterMisplaced = 23,
    kWrongKey = 24,
    kWrongKeyOfProvisional = 25,
};
} // namespace nir

// Runs the tests in a fixed order; the first that applies decides. Lengths 0, 6 and 7, and a "-" at
// position 5 of a text of 8 or more, are taken without test (numbers still being typed, or masked).
qint64 checkNIR(const QString& text);
// The key test of a 15-character number: the last two digits are 97 minus the first 13 modulo 97,
// department 2A counting as 19 and 2B as 18.
qint64 checkKeyNIR(const QString& text);
// checkNIR; with displayError, a number refused shows one alert saying why.
qint64 checkNIRDisplayError(const QString& text, bool displayError);

// The first 13 characters of both (the whole of a shorter one) are the same, ignoring case: the same
// person, with or without the key.
bool isEqualNIR13(const QString& text, const QString& other);

} // namespace StringUtil
