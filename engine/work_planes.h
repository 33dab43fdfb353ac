#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velquor {

// The planes that carry intermediate results from one pass to the next, allocated once for the full host image and
// reused at the smaller preview size. Addresses are row-major with the current working width. The blurs work in
// place (rows, then tiles of columns), so that no plane holds a blur's intermediate result.
struct WorkPlanes {
    // False (and nothing kept) when the memory is not available.
    bool allocate(int width, int height);
    void release();
    bool fits(int width, int height) const { return size_t(width) * size_t(height) <= capacity; }

    size_t capacity = 0;                 // pixels
    std::unique_ptr<int16_t[]> height;   // relief heights, 0..4092
    // 16-bit renders only: each height's fine part in 1/64 of a quarter level (HeightSpan::residual).
    std::unique_ptr<int8_t[]> residual;
    std::unique_ptr<int32_t[]> shade;    // shade x shadow strength, truncated (full 32 bits, never clipped)
    std::unique_ptr<int16_t[]> gu, gv;   // gradients
    std::unique_ptr<uint8_t[]> background;               // red, green, blue per pixel, after colour correction and blur
    // Each half's result stored transposed (one row per image column), as the blur is written per pixel: only the
    // tests' per-pixel shader works through them, and allocates them itself (allocateTransposed). The passes do
    // not use them.
    std::unique_ptr<int16_t[]> scratchGu, scratchGv;
    std::unique_ptr<uint8_t[]> backgroundScratch[3];
    size_t transposedCapacity = 0;  // pixels
    bool allocateTransposed();
    // The residual plane for the capacity (kept until release). False when the memory is not available.
    bool allocateResidual();
    size_t residualCapacity = 0;  // pixels
};

}  // namespace velquor
