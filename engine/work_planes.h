#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velquor {

// The planes that carry intermediate results from one pass to the next, allocated once for the full host image and
// reused at the smaller preview size. Addresses are row-major with the current working width; the scratch planes
// hold their data transposed (one row per image column). Channels are kept in separate planes so that rows can be
// processed with wide vector operations.
struct WorkPlanes {
    // False (and nothing kept) when the memory is not available.
    bool allocate(int width, int height);
    void release();
    bool fits(int width, int height) const { return size_t(width) * size_t(height) <= capacity; }

    size_t capacity = 0;                 // pixels
    std::unique_ptr<int16_t[]> height;   // relief heights, 0..4092
    std::unique_ptr<int32_t[]> shade;    // shade x shadow strength, truncated (full 32 bits, never clipped)
    std::unique_ptr<int16_t[]> gu, gv;   // gradients
    std::unique_ptr<int16_t[]> scratchGu, scratchGv;     // relief scratch, transposed
    std::unique_ptr<uint8_t[]> background;               // red, green, blue per pixel, after colour correction and blur
    std::unique_ptr<uint8_t[]> backgroundScratch[3];     // transposed
};

}  // namespace velquor
