#include "calculator/OdoviaApplication.h"

#include "calculator/WMain.h"

#include <QWidget>

void OdoviaApplication::openApplication()
{
    // The controller owns itself: it goes when its window closes.
    auto* controller = new WMain();
    QWidget* window = controller->window();
    window->show();
    window->raise();
    window->activateWindow();
}
