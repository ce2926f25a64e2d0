#include "bench/FirstFrame.h"
#include "calculator/OdoviaApplication.h"
#include "platform/Application.h"

// Odovia's own start (the same entry as app/main.cpp), ended at the calculator window's first frame.
// Built beside odovia in the bundle, so that it finds the same main bundle.
int main(int argc, char** argv)
{
    return platform::applicationMain(argc, argv, [] {
        bench::exitOnFirstFrame();
        return std::make_unique<OdoviaApplication>();
    });
}
