#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {
namespace {

bool isDarkPalette()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

QColor systemRedColor()
{
    return isDarkPalette() ? QColor(255, 69, 58) : QColor(215, 0, 21);
}

QColor systemGreenColor()
{
    return isDarkPalette() ? QColor(48, 209, 88) : QColor(36, 138, 61);
}

QColor secondaryLabelColor()
{
    QColor color = QGuiApplication::palette().color(QPalette::WindowText);
    color.setAlphaF(0.55f);
    return color;
}

} // namespace platform
