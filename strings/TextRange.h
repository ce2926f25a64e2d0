#pragma once

#include <QtGlobal>

// A stretch of a text in UTF-16 units.
struct TextRange
{
    // The location of a range that names nothing, as a failed search answers it.
    static constexpr qint64 kNotFound = -1;

    qint64 location = 0;
    qint64 length = 0;
};
