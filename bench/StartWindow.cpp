#include "bench/FirstFrame.h"
#include "calculator/WMain.h"

#include <QApplication>
#include <QWidget>

// The calculator window alone, made and shown in a bare application (no delegate, no translations,
// no menus), ended at its first frame: what the window itself costs over the bare window.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    bench::exitOnFirstFrame();
    auto* controller = new WMain(); // owns itself: goes when its window closes
    controller->window()->show();
    return QApplication::exec();
}
