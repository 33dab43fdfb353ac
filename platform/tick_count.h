#pragma once
#include <cstdint>

namespace velquor {

// Milliseconds from a monotonic clock; wraps at 2^32.
uint32_t TickCount();

}  // namespace velquor
