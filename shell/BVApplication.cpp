/*
 * Keeps one process-wide pointer to the BVApplication made most recently, and opens the online
 * assistance page. Construction registers the object and turns on the launcher menu.
 */
#include "shell/BVApplication.h"

#include "platform/Workspace.h"
#include "shell/MakerAddresses.h"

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
    // The pointer is cleared only if a newer object has not replaced it.
    if (sharedApplicationObject == this)
        sharedApplicationObject = nullptr;
}

BVApplication* BVApplication::sharedApplication()
{
    return sharedApplicationObject;
}

void BVApplication::helpOnline2(QObject*)
{
    platform::Workspace::current().openUrl(maker::webPage(QStringLiteral("/Assistance.html")));
}
