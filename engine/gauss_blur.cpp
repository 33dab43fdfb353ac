#include "engine/gauss_blur.h"

#include <cmath>

#include "base/stable_math.h"

namespace velquor {

void GaussBlur::configure(double sigma_, int width_, int height_, double key_) {
    width = width_;
    height = height_;
    if (sigma_ != sigma) {
        sigma = sigma_;
        key = -1.0;
        rebuildKernel();
    }
    if (key_ != key || key_ < 0.0) {
        key = key_;
        valid = false;
    }
}

void GaussBlur::rebuildKernel() {
    const double s = (sigma * 0.2 + 1) * 0.3003866304256165;
    const double root = std::sqrt(2 * 3.141592653589793 * s);
    // The weights fall with the distance from the centre, and are symmetric: compute one side until they reach 0.
    for (int i = 0; i < kTaps; ++i) kernel[i] = 0;
    for (int d = 0; d <= kCentre; ++d) {
        const double dd = double(d) * double(d);
        const int32_t w = int32_t(StableExp(-dd / (2 * s * s)) / root * 400);
        if (w == 0) break;
        kernel[kCentre + d] = w;
        kernel[kCentre - d] = w;
    }
    start = 0;
    while (start < kTaps && kernel[start] == 0) ++start;
    end = kTaps - start;
}

int64_t GaussBlur::weightSum() const {
    int64_t sum = 0;
    for (int i = start; i < end; ++i) sum += kernel[i];
    return sum;
}

}  // namespace velquor
