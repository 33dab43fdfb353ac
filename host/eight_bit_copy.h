#pragma once
// An 8-bit copy of a 16-bit host picture, for what reads pictures only at 8 bits (the "Input Image" pattern of the
// texture slots): every sample rounded to the nearest 8-bit level (base/sample_range.h).
#include <cstdint>
#include <vector>

#include "textures/borrowed_image.h"

namespace velquor {

class EightBitCopy {
public:
    // source: native 16-bit samples in the editors' range, bytesPerPixel twice the planes; rows as the host gives
    // them. Allocates width x height x planes bytes (std::bad_alloc when it cannot).
    explicit EightBitCopy(const BorrowedImage& source16);
    EightBitCopy(const EightBitCopy&) = delete;
    EightBitCopy& operator=(const EightBitCopy&) = delete;

    // The copy: the source's planes, rows packed.
    BorrowedImage image() const;

private:
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0, planes_ = 0;
};

}  // namespace velquor
