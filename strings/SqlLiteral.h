#pragma once

#include <QString>

namespace StringUtil {

// The text ready to go between the apostrophes of an SQL literal: each apostrophe doubled. The text
// itself when it holds none; no enclosing apostrophes are added.
QString sqlString(const QString& text);

} // namespace StringUtil
