#pragma once
#include <cstdint>

namespace velquor {

// The taps of the relief analysis: pairs of diametrically opposite points on rings around the pixel, eight
// directions per ring tied to the light angle.
class ReliefKernel {
public:
    static constexpr int kMaxTaps = 1000;
    static constexpr int kRootEntries = 16384;

    struct Tap {
        int32_t linearA, linearB;  // row offset x row width + column offset
        int16_t rowA, colA, rowB, colB;
        int32_t weight, uWeight, vWeight;
        int32_t expected;
    };

    // radius >= 2, rowWidth the working width, inclination 0..100 (larger values keep every ring), lightAngle in
    // radians.
    void build(int radius, int rowWidth, int inclination, double lightAngle);

    // Ring weight g(j) for sigma derived from the radius (exposed for tests).
    static int32_t ringWeight(int j, double sigma);

    Tap taps[kMaxTaps];
    int tapCount = 0;
    int rings = 0;  // N
    int64_t weightSum = 1, uSum = 1, vSum = 1;
    // Taps come in groups of eight (k = 0..7), one group per ring that adds taps.
    static const uint8_t* const kRoot;  // trunc(i^0.25), kRootEntries entries
};

// trunc(i^0.25) for 0 <= i < 16384.
inline int FourthRoot(int i) { return ReliefKernel::kRoot[i & 16383]; }

}  // namespace velquor
