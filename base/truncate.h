#pragma once
#include <cstdint>

namespace velquor {

// Conversion of a real number to a 32-bit integer by truncation towards zero. Values that do not fit (and NaN) give
// INT32_MIN, as the processor's own conversion does, instead of undefined behaviour.
inline int32_t TruncToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return int32_t(v);
}

}  // namespace velquor
