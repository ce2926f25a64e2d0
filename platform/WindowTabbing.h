#pragma once

namespace platform {

// Turns off the automatic grouping of windows into tabs, where the platform has it.
void disableAutomaticWindowTabbing();

} // namespace platform
