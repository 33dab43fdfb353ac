#pragma once
#include <cstdint>

namespace velquor {

// A separable Gaussian blur with integer weights, and the cache state of the plane it covers. The kernel is rebuilt
// only when sigma changes; the cached data stays valid while sigma and the settings key stay the same.
class GaussBlur {
public:
    static constexpr int kTaps = 1023;
    static constexpr int kCentre = 511;

    // Stores the working size, rebuilds the kernel when sigma changed, and clears valid when the key changed.
    void configure(double sigma, int width, int height, double key);
    // Below this sigma the halves only transpose.
    bool blurs() const { return sigma >= 0.01; }
    // Sum of the kernel weights (the divisor, less one, where every tap lies inside).
    int64_t weightSum() const;

    int32_t kernel[kTaps] = {};
    int start = 0, end = 0;  // non-zero weights at start .. end-1, end = 1023 - start
    int width = 0, height = 0;
    double sigma = -1.0;
    double key = -1.0;
    bool valid = false;

private:
    void rebuildKernel();
};

}  // namespace velquor
