#include "text/SecureRandom.h"

#if defined(__APPLE__)
#include <cstdlib>
#else
#include <cerrno>
#include <sys/random.h>
#endif

namespace secureRandom {

bool fill(void* buffer, std::size_t size)
{
#if defined(__APPLE__)
    arc4random_buf(buffer, size);
    return true;
#else
    // getrandom answers at most 32 MiB per call, and a signal may cut a large request short.
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
#endif
}

} // namespace secureRandom
