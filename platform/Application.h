#pragma once

#include <functional>
#include <memory>

namespace platform {

// The call-backs the platform makes to the application's delegate, in this order.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationWillFinishLaunching() = 0;
    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationWillTerminate() = 0;
};

// The platform's application main function: makes the application object, loads the French
// translations, creates the delegate (as the main interface resource does), runs the event loop
// and answers the process's exit status.
int applicationMain(int argc, char** argv, const std::function<std::unique_ptr<ApplicationDelegate>()>& createDelegate);

// Asks the application to terminate: the event loop ends and the delegate's
// applicationWillTerminate runs. Tests install their own handler to record the request.
void terminateApplication();
using TerminationHandler = std::function<void()>;
TerminationHandler setTerminationHandler(TerminationHandler handler);

// Loads the application's own French texts and Qt's, warning on the console when one is missing.
void installTranslations();

} // namespace platform
