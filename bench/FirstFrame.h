#pragma once

namespace bench {

// Ends the process as soon as the first window shown has been exposed and painted, so that a
// whole-command timer measures the start to a visible window. Call once the application object exists.
void exitOnFirstFrame();

} // namespace bench
