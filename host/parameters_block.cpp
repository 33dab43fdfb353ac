#include "host/parameters_block.h"

#include <cstring>

#include "host/remembered_settings.h"

namespace velquor {

namespace {
constexpr size_t kLargestOwnBlock = 4096;
}

bool HasMovableHandleShape(uintptr_t value) {
    constexpr uintptr_t kPointer = sizeof(void*);
    // The lowest 64 KiB are never mapped: a small number there is no handle.
    return value >= 0x10000 && value % (2 * kPointer) == kPointer;
}

bool IsOurBlockSize(size_t size) { return size >= kRememberedSize && size <= kLargestOwnBlock; }

bool IsOurParametersBlock(size_t blockSize, const uint8_t* head, size_t headSize) {
    if (!IsOurBlockSize(blockSize) || !head || headSize < sizeof kRememberedTag || headSize > blockSize) return false;
    return std::memcmp(head, kRememberedTag, sizeof kRememberedTag) == 0;
}

}  // namespace velquor
