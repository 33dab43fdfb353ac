#include "engine/relief_kernel.h"

#include <cmath>

#include "base/stable_math.h"

namespace velquor {

namespace {
constexpr double kPi = 3.141592653589793;

// trunc(i^0.25) is the largest k with k^4 <= i: exact integers instead of a power function.
struct RootTable {
    uint8_t v[ReliefKernel::kRootEntries];
    constexpr RootTable() : v() {
        int k = 0;
        for (int i = 0; i < ReliefKernel::kRootEntries; ++i) {
            while ((k + 1) * (k + 1) * (k + 1) * (k + 1) <= i) ++k;
            v[i] = uint8_t(k);
        }
    }
};
constexpr RootTable kRootTable;
}  // namespace

const uint8_t* const ReliefKernel::kRoot = kRootTable.v;

int32_t ReliefKernel::ringWeight(int j, double sigma) {
    const double d = double(j - 1);
    return int32_t(1000 * StableExp(-(d * d) / (2 * sigma * sigma)) / std::sqrt(2 * kPi * sigma));
}

void ReliefKernel::build(int radius, int rowWidth, int inclination, double lightAngle) {
    const int N = radius / 5 + 4;
    const double sigma = (radius / 3.0 + 1) * 0.3003866304256165;
    const double theta = lightAngle + kPi / 2;
    rings = N;
    tapCount = 0;
    weightSum = uSum = vSum = 0;

    // Offsets and expected differences of the eight directions.
    static const int kSteps[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    int ca[8], sa[8], cb[8], sb[8];
    for (int k = 0; k < 8; ++k) {
        const double alpha = (k * 0.125) * kPi + theta;
        const double beta = (k * 0.125 + 1) * kPi + theta;
        ca[k] = int(StableCos(alpha) * 1000);
        sa[k] = int(StableSin(alpha) * 1000);
        cb[k] = int(StableCos(beta) * 1000);
        sb[k] = int(StableSin(beta) * 1000);
    }

    double acc = 0.0;
    int multiplicity = 1;
    const double exponent = 25.0 / N;
    for (int j = 1; j <= N - 1; ++j) {
        if (tapCount >= kMaxTaps) continue;
        double q = double(j - 2) / double(N - 2);
        if (q < 0) q = 0;
        acc = acc + StablePow(q, exponent);
        bool skipped = false;
        if (acc > 1) {
            acc -= 1;
            skipped = true;
        }
        if (j == N - 1 || N < 40 || inclination > 100) skipped = false;
        if (skipped) {
            ++multiplicity;
            continue;
        }
        const int32_t w = ringWeight(j, sigma) * multiplicity;
        for (int k = 0; k < 8; ++k) {
            Tap& t = taps[tapCount++];
            t.rowA = int16_t(ca[k] * j / 1000);
            t.colA = int16_t(sa[k] * j / 1000);
            t.rowB = int16_t(cb[k] * j / 1000);
            t.colB = int16_t(sb[k] * j / 1000);
            t.linearA = t.rowA * rowWidth + t.colA;
            t.linearB = t.rowB * rowWidth + t.colB;
            t.weight = w;
            t.uWeight = k == 5 ? w : (k == 4 || k == 6) ? w / 2 : 0;
            t.vWeight = k == 1 ? w : (k == 0 || k == 2) ? w / 2 : 0;
            t.expected = inclination * kSteps[k] * 7;
            weightSum += t.weight;
            uSum += t.uWeight;
            vSum += t.vWeight;
        }
        multiplicity = 1;
    }
    if (weightSum < 1) weightSum = 1;
    if (uSum < 1) uSum = 1;
    if (vSum < 1) vSum = 1;
}

}  // namespace velquor
