/*
 * Pads or cuts a text to a fixed width, with the codes choosing the side.
 */
#include "strings/FixedLengthField.h"

#include "strings/TextAssembly.h"

#include <algorithm>

namespace StringUtil {

QString fixLenStr(const QString& text, char fill, qint64 length, qint64 addCode, qint64 truncCode)
{
    const qint64 n = std::max<qint64>(length, 0);
    // A text exactly length long still passes through addCode, so a bad code gives a null text
    // there too. "42" with fill '0', length 5 and addCode 0 gives "00042".
    if (text.size() <= n) {
        const QString pad = stringWithChar(fill, n - text.size());
        switch (addCode) {
        case 0:
            return pad + text;
        case 1:
            return text + pad;
        default:
            return QString();
        }
    }
    switch (truncCode) {
    case 0:
        return text.right(n);
    case 1:
        return text.left(n);
    default:
        return QString();
    }
}

} // namespace StringUtil
