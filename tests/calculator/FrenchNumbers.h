#pragma once

#include <QString>

// A French text as the window writes it, typed with ' for the thousands separator and ~ for the space
// that keeps a number with its unit: "12'000~km" is "12 000 km" with a narrow and a plain no-break space.
inline QString frenchNumbers(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QChar(0x202f)).replace(QLatin1Char('~'), QChar(0xa0));
}
