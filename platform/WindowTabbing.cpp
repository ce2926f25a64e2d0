#include "platform/WindowTabbing.h"

namespace platform {

// X11 and Wayland window managers do not group an application's windows into tabs by themselves.
void disableAutomaticWindowTabbing() {}

} // namespace platform
