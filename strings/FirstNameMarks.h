#pragma once

#include <QString>

namespace StringUtil {

// A name text may carry the first name between "⟪" and "⟫" ("Nomtest ⟪Prenomtest⟫"). Answers the
// characters between the first "⟪" and the first "⟫", untrimmed, and takes both marks and what they
// hold out of the text. A text without both marks, or with "⟫" first, is left as it is and gives a null
// text (nil).
QString takeFirstName(QString& text);

} // namespace StringUtil
