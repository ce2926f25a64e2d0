#pragma once

#include <QString>

// The individual tax number ("numéro fiscal"): 13 digits, the first 0 to 3, the last three the first
// ten modulo 511. Its alerts are in French whatever the language of the application.
namespace StringUtil {

// Spaces (U+0020 only) are ignored, so that the grouped form printed on tax notices passes.
bool checkSPIAndDisplayError(const QString& text, bool displayError);

// Logs "bvTestsSPI: invalid with [text]" when the check, without alert, disagrees with the expectation.
void _checkSPI(const QString& text, bool resultShouldBeOK);
// The check's self-test: four numbers it must refuse, six it must take; each disagreement is logged.
void bvTestsSPI();

} // namespace StringUtil
