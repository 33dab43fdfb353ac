/*
 * Keeps the exact inputs of a cached plane and the integer Gaussian kernel that blurs it.
 * configure compares the new sigma, size and key with the stored ones before overwriting them. It
 * rebuilds the kernel only when sigma differs, and clears valid on any change. weightSum then
 * reads the taps that rebuildKernel bounded with start and end.
 */
#include "engine/gauss_blur.h"

#include <cmath>
#include <cstring>

#include "base/stable_math.h"

namespace velquor {

BlurCacheKey& BlurCacheKey::add(double input) {
    if (count_ == kCapacity) {
        overflow_ = true;
        return *this;
    }
    static_assert(sizeof input == sizeof bits_[0], "an input is kept as its 64 bits");
    // Comparing raw bits makes 0.0 and -0.0 different inputs.
    std::memcpy(&bits_[count_++], &input, sizeof input);
    return *this;
}

bool BlurCacheKey::operator==(const BlurCacheKey& other) const {
    if (overflow_ || other.overflow_ || count_ != other.count_) return false;
    for (int i = 0; i < count_; ++i)
        if (bits_[i] != other.bits_[i]) return false;
    return true;
}

void GaussBlur::configure(double sigma_, int width_, int height_, const BlurCacheKey& key_) {
    const bool same = sigma_ == sigma && width_ == width && height_ == height && key_ == key;
    width = width_;
    height = height_;
    key = key_;
    if (sigma_ != sigma) {
        sigma = sigma_;
        rebuildKernel();
    }
    if (!same) valid = false;
}

void GaussBlur::rebuildKernel() {
    const double s = (sigma * 0.2 + 1) * 0.3003866304256165;
    const double root = std::sqrt(2 * 3.141592653589793 * s);
    // The weights fall with the distance from the centre, and are symmetric: compute one side until they reach 0.
    for (int i = 0; i < kTaps; ++i) kernel[i] = 0;
    for (int d = 0; d <= kCentre; ++d) {
        const double dd = double(d) * double(d);
        const int32_t w = int32_t(StableExp(-dd / (2 * s * s)) / root * 400);
        // Weights only fall with distance, so the first zero ends the non-zero run.
        if (w == 0) break;
        kernel[kCentre + d] = w;
        kernel[kCentre - d] = w;
    }
    start = 0;
    while (start < kTaps && kernel[start] == 0) ++start;
    // With no non-zero weight, start is 1023 and end is 0, so weightSum returns 0.
    end = kTaps - start;
}

int64_t GaussBlur::weightSum() const {
    int64_t sum = 0;
    for (int i = start; i < end; ++i) sum += kernel[i];
    return sum;
}

}  // namespace velquor
