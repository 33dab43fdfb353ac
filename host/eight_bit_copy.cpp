/*
 * Builds an owned, row-packed 8-bit copy of a 16-bit picture. The constructor converts it row by
 * row, and image() returns a view into the copy's own buffer, which stays valid only while the
 * object lives.
 */
#include "host/eight_bit_copy.h"

#include <cstddef>
#include <cstring>

#include "base/sample_range.h"

namespace velquor {

namespace {
// One row of 16-bit host samples (native byte order, read at any address) to 8-bit levels.
void Samples8FromHost16(const uint8_t* from, int samples, uint8_t* to) {
    for (int i = 0; i < samples; ++i) {
        uint16_t v;
        // memcpy avoids a misaligned 16-bit load.
        std::memcpy(&v, from + size_t(i) * 2, sizeof v);
        to[i] = Sample8FromHost16(v);
    }
}
}  // namespace

EightBitCopy::EightBitCopy(const BorrowedImage& source16) {
    // An empty source or an odd byte width leaves the copy empty, so image() returns an empty
    // image.
    if (source16.empty() || source16.bytesPerPixel % 2 != 0) return;
    width_ = source16.width;
    height_ = source16.height;
    planes_ = source16.bytesPerPixel / 2;
    // Samples per row: width 100 at 6 bytes per pixel gives 3 planes and 300 samples.
    const size_t rowBytes = size_t(width_) * size_t(planes_);
    pixels_.resize(rowBytes * size_t(height_));
    for (int y = 0; y < height_; ++y)
        Samples8FromHost16(source16.pixels + ptrdiff_t(y) * source16.rowStride, int(rowBytes),
                           pixels_.data() + size_t(y) * rowBytes);
}

BorrowedImage EightBitCopy::image() const {
    if (pixels_.empty()) return BorrowedImage();
    // The stride is the packed row width.
    return BorrowedImage{pixels_.data(), width_, height_, planes_, width_ * planes_};
}

}  // namespace velquor
