#pragma once

#include <QString>

// The company number (SIREN, 9 digits) and the establishment number (SIRET, 14 digits: the SIREN and
// a 5-digit suffix), both closed by a Luhn key. With displayError, a rejection shows one alert.
namespace StringUtil {

// The Luhn check: from the right, every second digit doubled (and its two digits added), the sum a
// multiple of 10. The empty text passes; a text holding anything but ASCII digits fails. A text that
// Mac OS Roman cannot represent is reported as an error, whatever the caller asked to show.
bool check1_2(const QString& text);

// Exactly 9 (14) decimal digits that pass the Luhn check.
bool checkStrictSIRENDisplayError(const QString& text, bool displayError);
bool checkStrictSIRETDisplayError(const QString& text, bool displayError);

// The strict checks, except that an empty text passes, and so does any text when the post code begins
// with "98" (a null post code does not).
bool checkSIRENDisplayError(const QString& text, bool displayError, const QString& postCode);
bool checkSIRET1DisplayError(const QString& text, bool displayError, const QString& postCode);
// As checkSIRET1DisplayError; in addition, outside the "98" post codes, the first nine digits must be a
// valid SIREN (a failure there shows the SIREN alert).
bool checkSIRETDisplayError(const QString& text, bool displayError, const QString& postCode);

} // namespace StringUtil
