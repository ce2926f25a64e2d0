#pragma once

#include <QRect>
#include <QString>
#include <ostream>

// GoogleTest shows a failing QString comparison as its text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

// A rectangle as x,y widthxheight.
inline void PrintTo(const QRect& rect, std::ostream* stream)
{
    *stream << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
