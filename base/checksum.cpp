/*
 * Steps acc through ChecksumAdd once per byte, so calls can chain across buffers.
 */
#include "base/checksum.h"

namespace velquor {

uint32_t RollingChecksum(const uint8_t* data, size_t length, uint32_t acc) {
    for (size_t i = 0; i < length; ++i) acc = ChecksumAdd(acc, data[i]);
    return acc;
}

}  // namespace velquor
