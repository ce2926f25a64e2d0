/*
 * Pulls a marked first name out of a name text, in place.
 */
#include "strings/FirstNameMarks.h"

namespace StringUtil {

namespace {

constexpr char16_t kOpeningMark = u'\u27EA';
constexpr char16_t kClosingMark = u'\u27EB';

} // namespace

QString takeFirstName(QString& text)
{
    const qsizetype opening = text.indexOf(QChar(kOpeningMark));
    const qsizetype closing = text.indexOf(QChar(kClosingMark));
    // A missing closing mark gives -1, which is below any found opening. For "Nomtest
    // ⟪Prenomtest⟫" the marks sit at 8 and 19, the first name is sliced(9, 10), and the text is
    // left as "Nomtest ".
    if (opening < 0 || closing < opening)
        return QString();
    const QString firstName = text.sliced(opening + 1, closing - opening - 1);
    text.remove(opening, closing - opening + 1);
    return firstName;
}

} // namespace StringUtil
