#pragma once

#include <QList>

namespace platform {

// The return addresses of the calling thread's stack, innermost first.
QList<quintptr> callStackReturnAddresses();

} // namespace platform
