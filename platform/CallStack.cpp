#include "platform/CallStack.h"

#include <execinfo.h>

namespace platform {

QList<quintptr> callStackReturnAddresses()
{
    constexpr int kMaximumDepth = 128;
    void* frames[kMaximumDepth];
    const int depth = backtrace(frames, kMaximumDepth);
    QList<quintptr> addresses;
    addresses.reserve(depth);
    for (int i = 0; i < depth; ++i)
        addresses.append(reinterpret_cast<quintptr>(frames[i]));
    return addresses;
}

} // namespace platform
