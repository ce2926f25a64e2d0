#include "strings/ByteCharacter.h"

#include "base/TextFormat.h"

namespace StringUtil {

QChar characterOfByte(char byte)
{
    return text::formatText(QStringLiteral("%c"), byte).front();
}

} // namespace StringUtil
