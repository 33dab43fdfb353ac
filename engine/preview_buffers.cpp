#include "engine/preview_buffers.h"

#include <cstddef>
#include <new>

namespace velquor {

bool PreviewBuffers::allocate(int width, int height, int planes_, bool withMask) {
    if (width <= 0 || height <= 0 || planes_ < 3 || planes_ > 4) return false;
    const size_t pixels = size_t(width) * size_t(height);
    try {
        source.assign(pixels * planes_, 0);
        output.assign(pixels * planes_, 0);
        if (withMask)
            mask.assign(pixels, 0);
        else
            mask.clear();
    } catch (const std::bad_alloc&) {
        source.clear();
        output.clear();
        mask.clear();
        return false;
    }
    bmpWidth = width;
    bmpHeight = height;
    planes = planes_;
    return true;
}

}  // namespace velquor
