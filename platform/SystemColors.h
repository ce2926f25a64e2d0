#pragma once

#include <QColor>

namespace platform {

// The platform's semantic text colours, adapted to a light or dark palette.
QColor systemRedColor();
QColor systemGreenColor();
QColor secondaryLabelColor();

} // namespace platform
