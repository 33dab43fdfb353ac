#include "engine/work_planes.h"

#include <new>

namespace velquor {

namespace {
template <typename T>
bool Allocate(std::unique_ptr<T[]>& plane, size_t count) {
    plane.reset(new (std::nothrow) T[count ? count : 1]);
    return plane != nullptr;
}
}  // namespace

bool WorkPlanes::allocate(int width, int height_) {
    release();
    if (width <= 0 || height_ <= 0) return false;
    const size_t n = size_t(width) * size_t(height_);
    bool ok = Allocate(height, n) && Allocate(shade, n) && Allocate(gu, n) && Allocate(gv, n);
    ok = ok && Allocate(background, n * 3 + 1);  // the composition reads 4 bytes per pixel
    if (!ok) {
        release();
        return false;
    }
    capacity = n;
    return true;
}

void WorkPlanes::release() {
    height.reset();
    residual.reset();
    residualCapacity = 0;
    shade.reset();
    gu.reset();
    gv.reset();
    scratchGu.reset();
    scratchGv.reset();
    background.reset();
    for (int c = 0; c < 3; ++c) {
        backgroundScratch[c].reset();
    }
    capacity = 0;
    transposedCapacity = 0;
}

bool WorkPlanes::allocateTransposed() {
    if (transposedCapacity >= capacity && scratchGu) return true;
    const size_t n = capacity;
    bool ok = Allocate(scratchGu, n) && Allocate(scratchGv, n);
    for (int c = 0; c < 3 && ok; ++c) ok = Allocate(backgroundScratch[c], n);
    transposedCapacity = ok ? n : 0;
    return ok;
}

bool WorkPlanes::allocateResidual() {
    if (residualCapacity >= capacity && residual) return true;
    const bool ok = Allocate(residual, capacity);
    residualCapacity = ok ? capacity : 0;
    return ok;
}

}  // namespace velquor
