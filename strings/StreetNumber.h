#pragma once

#include <QString>

// The street number of an address line and its repetition suffix (bis, ter, quater...). Outputs are
// optional: a null pointer is not filled. A null text (nil) gives "" in every text output.
namespace StringUtil {

// A line that begins, once trimmed of white space, with an ASCII digit is split at its first ",", " "
// or ";": num gets what comes before ("12bis"), street the rest with ",", " " and ";" removed at both
// ends. Any other line gives num "" and street the line as it is, untrimmed.
void addressToNum(const QString& text, QString* num, QString* street);

// Splits a street number from its repetition suffix: btqc gets "B" (bis), "Q" (quater), "T" (ter), "C"
// (quinquies), or "A" or "D", and num what comes before the suffix, untrimmed ("7 ter" gives "7 " and
// "T"). The words are searched in any letter case in that order, then the single letters b, t, q, c,
// a and d: the first found decides. A text of ASCII digits only, or one without any of them, is the
// number with no suffix.
void explodeNum(const QString& text, QString* num, QString* btqc);

// Whether the text holds a street number: decimal digits, possibly followed by "bis", "ter",
// "quater", "b", "t" or "q" in any letter case, then by " ", "," or ";". debut and fin receive the
// number's bounds [debut, fin), its suffix included, or -1 both. A number at the very end of the text
// is not one ("rue X 12"), nor digits followed by anything else ("12rue").
bool numVoieDebut(const QString& text, qint64* debut, qint64* fin);

} // namespace StringUtil
