#pragma once
#include <cstdint>

namespace velquor {

// The inputs a cached plane was computed from, kept side by side in a fixed order. Two keys are equal only when every
// input is bit for bit the same: nothing is folded into a sum, so no two different sets of inputs share a key.
class BlurCacheKey {
public:
    static constexpr int kCapacity = 24;

    BlurCacheKey() = default;
    BlurCacheKey(double input) { add(input); }  // a key of one input
    // Appends one input; settings, ids and sizes are exact as doubles. A key given more than kCapacity inputs equals
    // no key, not even itself, so that nothing cached under it is ever reused.
    BlurCacheKey& add(double input);
    bool operator==(const BlurCacheKey& other) const;
    bool operator!=(const BlurCacheKey& other) const { return !(*this == other); }

private:
    uint64_t bits_[kCapacity] = {};
    int count_ = 0;
    bool overflow_ = false;
};

// A separable Gaussian blur with integer weights, and the cache state of the plane it covers. The kernel is rebuilt
// only when sigma changes; the cached data stays valid while sigma, the working size and the key (every other input
// of the plane) stay exactly the same.
class GaussBlur {
public:
    static constexpr int kTaps = 1023;
    static constexpr int kCentre = 511;

    // Stores the working size and the key, rebuilds the kernel when sigma changed, and clears valid when sigma, the
    // size or the key changed.
    void configure(double sigma, int width, int height, const BlurCacheKey& key);
    // Below this sigma the halves only transpose.
    bool blurs() const { return sigma >= 0.01; }
    // Sum of the kernel weights (the divisor, less one, where every tap lies inside).
    int64_t weightSum() const;

    int32_t kernel[kTaps] = {};
    int start = 0, end = 0;  // non-zero weights at start .. end-1, end = 1023 - start
    int width = 0, height = 0;
    double sigma = -1.0;
    BlurCacheKey key;
    bool valid = false;

private:
    void rebuildKernel();
};

}  // namespace velquor
