#include "platform/WindowTabbing.h"

#import <AppKit/AppKit.h>

namespace platform {

void disableAutomaticWindowTabbing()
{
    // Looked up at run time, so that a system without window tabbing skips the call.
    if ([NSWindow respondsToSelector:@selector(setAllowsAutomaticWindowTabbing:)])
        [NSWindow setAllowsAutomaticWindowTabbing:NO];
}

} // namespace platform
