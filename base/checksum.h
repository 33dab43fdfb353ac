#pragma once
#include <cstddef>
#include <cstdint>

namespace velquor {

// The 32-bit rolling checksum of parameter records and texture data. Per byte the accumulator is stepped eleven
// times (shift left by one, dropping bit 31, then copy the new bit 31 into bit 0), XORed with 0x55, and the byte's
// unsigned value is added.
inline uint32_t ChecksumStep11(uint32_t acc) {
    // Eleven single steps at once: each step feeds the old bit 30 into bit 0, so bits 20..30 end up in bits 0..10.
    return (acc << 11) | ((acc >> 20) & 0x7FFu);
}

inline uint32_t ChecksumAdd(uint32_t acc, uint8_t byte) {
    return (ChecksumStep11(acc) ^ 0x55u) + byte;
}

uint32_t RollingChecksum(const uint8_t* data, size_t length, uint32_t acc = 0);

}  // namespace velquor
