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

// The relief analysis' fourth root of a 16-bit |difference| a (0..32767, or -32768 where the negation wraps, which
// counts no fourth power) as nine compares on three signed-byte views of a, so that vector code compares twice as
// many columns per instruction as in 16-bit lanes:
//   low  = sat8(a)                                       for the fourth powers 1, 16, 81,
//   mid  = sat8((a x kMidScale) >> 16)                   for 256, 625,
//   high = sat8((sat16(a + kHighOffset) x kHighScale) >> 16)   for 1296, 2401, 4096, 6561.
// Every view is monotone in a, and each of its fourth powers k^4 is the first a of a new view value: a >= k^4 exactly
// when the view is above the byte listed for it. Found by a search over the scales and offsets; the exhaustive test
// over all 65536 values of a checks it (tests/engine/relief_analysis_kernel_test.cpp).
struct RootByteViews {
    static constexpr int16_t kMidScale = 2307;
    static constexpr int16_t kHighOffset = -3864;
    static constexpr int16_t kHighScale = 2552;
    static constexpr int8_t kLowBelow[3] = {0, 15, 80};           // view > these: a >= 1, 16, 81
    static constexpr int8_t kMidBelow[2] = {8, 21};               // a >= 256, 625
    static constexpr int8_t kHighBelow[4] = {-101, -58, 8, 104};  // a >= 1296, 2401, 4096, 6561

    // The views as the vector code forms them (saturating add and pack, the high half of a signed product).
    static int Saturate(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int HighHalf(int v, int scale) { return int(int64_t(v) * scale >> 16); }  // floor(v x scale / 65536)
    static int Low(int16_t a) { return Saturate(a, -128, 127); }
    static int Mid(int16_t a) { return Saturate(HighHalf(a, kMidScale), -128, 127); }
    static int High(int16_t a) {
        return Saturate(HighHalf(Saturate(a + kHighOffset, -32768, 32767), kHighScale), -128, 127);
    }
    static int Root(int16_t a) {
        const int low = Low(a), mid = Mid(a), high = High(a);
        int r = 0;
        for (int8_t b : kLowBelow) r += low > b;
        for (int8_t b : kMidBelow) r += mid > b;
        for (int8_t b : kHighBelow) r += high > b;
        return r;
    }
};

}  // namespace velquor
