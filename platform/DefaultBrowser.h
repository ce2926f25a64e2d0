#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The icon of the desktop's default web browser at size by size pixels; null when no browser is set,
// its desktop entry is missing, or the entry names no icon that can be read.
QImage defaultBrowserIcon(int size);

// The icon named by the "Icon" key of a desktop entry's main group: a path or an icon theme's name;
// "" when there is none.
QString desktopEntryIcon(const QByteArray& entry);

} // namespace platform
