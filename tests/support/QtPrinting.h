#pragma once

#include <QString>
#include <ostream>

// GoogleTest shows a failing QString comparison as its text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}
