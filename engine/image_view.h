#pragma once
// What a render reads and writes, without knowing who owns it: views of interleaved 8-bit images (red, green, blue
// and, with 4 planes, transparency), an optional selection mask, and the caller's progress and abort test. The source
// is a BorrowedImage, the same view the texture slots take for the "Input Image" pattern.
#include <cstddef>
#include <cstdint>

#include "textures/borrowed_image.h"

namespace velquor {

struct MutableImageView {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int planes = 3;
    ptrdiff_t rowStride = 0;

    bool empty() const { return !pixels || width <= 0 || height <= 0; }
};

// One byte per pixel over the image's size, or no mask at all (null pixels).
struct MaskView {
    const uint8_t* pixels = nullptr;
    ptrdiff_t rowStride = 0;
};

// The image a final render works on: the whole picture in, the whole picture out, at a depth of 8 bits per sample
// (bytes) or 16 (native 16-bit integers in the editors' range 0-32768, base/sample_range.h; larger values are read as
// 32768). At 16 bits the source's bytesPerPixel is 6 or 8 and the destination's planes 3 or 4; strides count bytes
// at both depths, and the mask stays one byte per pixel.
struct RenderImage {
    BorrowedImage source;
    MutableImageView destination;
    MaskView mask;
    int depth = 8;

    bool empty() const { return source.empty() || !destination.pixels; }
};

// The final render's conversation with its caller, on the calling thread every few rows.
class RenderProgress {
public:
    virtual ~RenderProgress() = default;
    // True when the render must stop (the user cancelled).
    virtual bool abortRequested() = 0;
    // done of total rows finished.
    virtual void reportProgress(int32_t done, int32_t total) = 0;
};

}  // namespace velquor
