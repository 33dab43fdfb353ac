#pragma once
// Text offsets arrive at control constructors packed two to a 32-bit value: high word dx + 0x8000, low word
// dy + 0x8000.
#include <cstdint>

namespace velquor {

constexpr uint32_t PackTextOffset(int dx, int dy) {
    return (uint32_t(uint16_t(dx + 0x8000)) << 16) | uint16_t(dy + 0x8000);
}
inline int TextOffsetDx(uint32_t packed) { return int(packed >> 16) - 0x8000; }
inline int TextOffsetDy(uint32_t packed) { return int(packed & 0xFFFF) - 0x8000; }

}  // namespace velquor
