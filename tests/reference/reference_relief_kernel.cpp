/*
 * Builds the relief kernel for radius R: N = R / 5 + 4 rings, each with a Gaussian weight scaled
 * by 1000 and truncated, and eight taps on each kept ring. The taps run in steps of π/8 starting
 * at the light angle plus π/2, and each B lies half a turn from its A. An accumulator may skip
 * rings, and a skipped ring's weight is added to the next kept ring. The function also fills an
 * integer fourth-root table that the renderer uses to compress height differences.
 */
#include "tests/reference/reference_relief_kernel.h"

#include <cmath>

namespace velquor {
namespace reference {

namespace {
const double kPi = 3.14159265358979323846;
const int kMaxTaps = 1000;
const int kExpectedSteps[8] = {0, 1, 2, 3, 3, 2, 1, 0};
}  // namespace

int RefRingWeight(int ring, double sigma) {
    // Ring 1 lies at distance 0 from the Gaussian's centre and so gets the largest weight; ring 0
    // is never weighted and stays 0.
    const double d = double(ring - 1);
    const double g = 1000.0 * std::exp(-(d * d) / (2.0 * sigma * sigma)) / std::sqrt(2.0 * kPi * sigma);
    return int(g);  // truncation towards zero
}

RefReliefKernel RefBuildReliefKernel(int R, int P, double L) {
    RefReliefKernel kernel;
    kernel.radius = R;
    // Example: R = 20 gives N = 8, so rings 1 .. 7 carry taps.
    const int N = R / 5 + 4;
    kernel.rings = N;
    const double sigma = (double(R) / 3.0 + 1.0) * 0.3003866304256165;
    kernel.sigma = sigma;
    const double theta = L + kPi / 2.0;

    kernel.ringWeight.assign(N, 0);
    for (int j = 1; j < N; ++j) kernel.ringWeight[j] = RefRingWeight(j, sigma);

    double A = 0.0;
    int multiplicity = 1;
    int tapCount = 0;
    for (int j = 1; j <= N - 1; ++j) {
        if (tapCount >= kMaxTaps) continue;  // the ring adds nothing

        // q rises from 0 at ring 2 to 1 at ring N; ring 1 would give a negative value, so it is
        // clamped to 0.
        double q = double(j - 2) / double(N - 2);
        if (q < 0) q = 0;
        A = A + std::pow(q, 25.0 / double(N));
        bool skipped = false;
        if (A > 1) {
            A -= 1;
            skipped = true;
        }
        // The last ring is always kept, and nothing is skipped with fewer than 40 rings (R below
        // 180) or with P above 100.
        if (j == N - 1 || N < 40 || P > 100) skipped = false;

        if (skipped) {
            multiplicity += 1;
            continue;
        }
        const int w = kernel.ringWeight[j] * multiplicity;
        for (int k = 0; k < 8; ++k) {
            const double alpha = (k * 0.125) * kPi + theta;
            const double beta = (k * 0.125 + 1) * kPi + theta;
            const int ca = int(std::cos(alpha) * 1000);
            const int sa = int(std::sin(alpha) * 1000);
            const int cb = int(std::cos(beta) * 1000);
            const int sb = int(std::sin(beta) * 1000);
            RefTap tap;
            tap.ring = j;
            tap.direction = k;
            // The cos and sin values are truncated to thousandths and the offsets are truncated
            // toward zero, e.g. 707 * 3 / 1000 = 2.
            tap.rowA = ca * j / 1000;
            tap.colA = sa * j / 1000;
            tap.rowB = cb * j / 1000;
            tap.colB = sb * j / 1000;
            tap.weight = w;
            // Only directions 4, 5 and 6 feed u (half, full, half) and only 0, 1 and 2 feed v.
            tap.uWeight = k == 5 ? w : (k == 4 || k == 6) ? w / 2 : 0;
            tap.vWeight = k == 1 ? w : (k == 0 || k == 2) ? w / 2 : 0;
            // Example: P = 50 and k = 3 give 50 * 3 * 7 = 1050.
            tap.expected = P * kExpectedSteps[k] * 7;
            kernel.taps.push_back(tap);
            kernel.weightSum += tap.weight;
            kernel.uSum += tap.uWeight;
            kernel.vSum += tap.vWeight;
        }
        tapCount += 8;
        multiplicity = 1;
    }
    // Raised to 1 so that dividing by these sums never divides by zero.
    if (kernel.weightSum < 1) kernel.weightSum = 1;
    if (kernel.uSum < 1) kernel.uSum = 1;
    if (kernel.vSum < 1) kernel.vSum = 1;

    kernel.fourthRoot.resize(16384);
    // trunc(i^0.25): the largest n with n^4 <= i, found with integers so that no rounding can move it.
    int n = 0;
    for (int i = 0; i < 16384; ++i) {
        while ((n + 1) * (n + 1) * (n + 1) * (n + 1) <= i) ++n;
        kernel.fourthRoot[i] = n;
    }
    return kernel;
}

}  // namespace reference
}  // namespace velquor
