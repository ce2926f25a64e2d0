#pragma once

#include <QString>

namespace StringUtil {

// The parsers fill only the outputs a caller asks for: a null pointer is an output not asked for. A
// filled output is never nil, so that callers may append to it at once.
inline void setOut(QString* out, const QString& value)
{
    if (out)
        *out = value.isNull() ? QStringLiteral("") : value;
}

inline void setOut(qint64* out, qint64 value)
{
    if (out)
        *out = value;
}

} // namespace StringUtil
