#pragma once
#include <cstdint>

namespace velquor {

// Pixels a texture slot reads without owning them: interleaved bytes, the first three R, G, B.
struct BorrowedImage {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    int rowStride = 0;

    bool empty() const { return !pixels || width <= 0 || height <= 0 || bytesPerPixel < 3; }
};

// The image being filtered, as the filter run gave it (the host's whole input picture), or an empty image when no
// run is active. The "Input Image" pattern's entry takes its size and thumbnail from it, and a new slot starts out
// borrowing it.
BorrowedImage FilteredImage();
void SetFilteredImage(const BorrowedImage& image);  // an empty image when the run ends

}  // namespace velquor
