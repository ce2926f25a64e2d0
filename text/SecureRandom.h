#pragma once

#include <cstddef>

namespace secureRandom {

// Fills the buffer from the system's cryptographic generator: getrandom(2) on Linux, arc4random_buf
// on macOS. False when the generator fails; the buffer then holds nothing to rely on.
bool fill(void* buffer, std::size_t size);

} // namespace secureRandom
