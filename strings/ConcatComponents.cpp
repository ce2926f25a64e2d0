#include "strings/ConcatComponents.h"

#include "base/TextFormat.h"

#include <algorithm>
#include <cstdio>

namespace BXAdditions {

namespace {

void appendDescription(QString& out, const QVariant& value)
{
    out.append(text::FormatArgument(value).description());
}

template <typename Number> void appendFormatted(QString& out, const char* format, Number number)
{
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, format, number);
    out.append(QLatin1StringView(buffer, std::clamp(length, 0, int(sizeof buffer) - 1)));
}

// A character that is not ASCII is written as its number, as a number object describes itself.
void appendCharacter(QString& out, int character)
{
    if (character >= 0 && character < 0x80)
        out.append(QLatin1Char(char(character)));
    else
        appendFormatted(out, "%d", character);
}

} // namespace

QString bxConcatComponents(const QVariantList& components)
{
    QString out;
    out.reserve(64);
    for (const QVariant& component : components) {
        switch (component.typeId()) {
        case QMetaType::QString:
            out.append(component.toString());
            break;
        case QMetaType::Bool:
            appendCharacter(out, component.toBool() ? 1 : 0);
            break;
        case QMetaType::Char:
            appendCharacter(out, component.value<char>());
            break;
        case QMetaType::SChar:
            appendCharacter(out, component.value<signed char>());
            break;
        case QMetaType::UChar:
            appendCharacter(out, component.value<unsigned char>());
            break;
        case QMetaType::Short:
        case QMetaType::Int:
            appendFormatted(out, "%d", component.toInt());
            break;
        case QMetaType::UShort:
        case QMetaType::Char16:
        case QMetaType::UInt:
            appendFormatted(out, "%u", component.toUInt());
            break;
        case QMetaType::Long:
            appendFormatted(out, "%ld", component.value<long>());
            break;
        case QMetaType::ULong:
            appendFormatted(out, "%lu", component.value<unsigned long>());
            break;
        case QMetaType::LongLong:
            appendFormatted(out, "%lld", component.value<long long>());
            break;
        case QMetaType::ULongLong:
            appendFormatted(out, "%llu", component.value<unsigned long long>());
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            appendFormatted(out, "%g", component.toDouble());
            break;
        default:
            appendDescription(out, component);
        }
    }
    return out;
}

} // namespace BXAdditions
