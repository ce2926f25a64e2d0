#pragma once

#include <QString>

// Replacements by ICU regular expressions, always case-insensitive, "." stopping at line ends and ".*"
// greedy. Each replaces every match in the text by a template in which a backslash makes the next
// character literal and "$" followed by digits inserts that capture group. error, when given, is made
// null first; a pattern that does not compile, or a match that outruns the engine's time or memory
// limits, puts ICU's reason there and answers a null text (nil).
namespace StringUtil {

// The regular-expression metacharacters escaped by a backslash ("]" and "-" excepted); a text of
// fewer than two characters comes back as it is.
QString quoteRegex(const QString& text);

// On each line, the longest stretch from the first start to the last end becomes start, replacement,
// end. With quote, start and end are matched literally.
QString replaceBetween(const QString& text, const QString& start, const QString& end, const QString& replacement,
                       bool quote, QString* error = nullptr);
// The content of each element of the tag (on one line, from its first opening to its last closing tag)
// becomes value; the tags and their attributes stay.
QString replaceXMLRecord(const QString& text, const QString& tag, const QString& value, bool quote,
                         QString* error = nullptr);
// Each element of the tag is deleted together with the LF after its closing tag.
QString deleteXMLRecord(const QString& text, const QString& tag, bool quote, QString* error = nullptr);

} // namespace StringUtil
