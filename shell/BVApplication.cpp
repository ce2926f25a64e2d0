#include "shell/BVApplication.h"

#include "calculator/WMain.h"
#include "platform/Workspace.h"
#include "shell/MakerAddresses.h"

#include <QWidget>

namespace {

BVApplication* sharedApplicationObject = nullptr;

} // namespace

BVApplication::BVApplication()
{
    sharedApplicationObject = this;
    _createMenuApp = true;
}

BVApplication::~BVApplication()
{
    if (sharedApplicationObject == this)
        sharedApplicationObject = nullptr;
}

BVApplication* BVApplication::sharedApplication()
{
    return sharedApplicationObject;
}

void BVApplication::openApplication()
{
    // The controller owns itself: it goes when its window closes.
    auto* controller = new WMain();
    QWidget* window = controller->window();
    window->show();
    window->raise();
    window->activateWindow();
}

void BVApplication::helpOnline2(QObject*)
{
    platform::Workspace::current().openUrl(maker::webPage(QStringLiteral("/Assistance.html")));
}
