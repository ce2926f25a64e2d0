#pragma once

#include <QSettings>

#include <memory>

namespace platform {

// The application's user defaults: organisation "Brenvik", application "Odovia". On Linux the file lies
// in the user's configuration folder as it is at the time of the call, so that a test's own home holds it.
std::unique_ptr<QSettings> userDefaults();

} // namespace platform
