#pragma once
// Relief kernels for the analysis kernels' tests (the 8-bit and the 16-bit analysis).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/relief_kernel.h"

namespace velquor::test {

// A kernel of one ring whose tap k alone reads two different columns (its B one column right of A) with the given
// expected difference; the other taps read one height twice. The tests run every difference of a row through each
// tap in turn with it.
inline std::unique_ptr<ReliefKernel> SingleTapKernel(int k, int32_t expected) {
    auto kernel = std::make_unique<ReliefKernel>();
    kernel->tapCount = 8;
    kernel->rings = 2;
    for (int t = 0; t < 8; ++t) {
        ReliefKernel::Tap& tap = kernel->taps[t];
        tap = ReliefKernel::Tap{};
        tap.colB = int16_t(t == k ? 1 : 0);
        tap.expected = t == k ? expected : 0;
        tap.weight = 3;
        tap.uWeight = t == 5 ? 3 : (t == 4 || t == 6) ? 1 : 0;
        tap.vWeight = t == 1 ? 3 : (t == 0 || t == 2) ? 1 : 0;
    }
    kernel->weightSum = 24;
    kernel->uSum = kernel->vSum = 5;
    return kernel;
}

// A built kernel whose ring weights (and gradient weights) are multiplied by weightFactor: large factors leave the
// 16 bits that the vector forms multiply in, for their scalar loops. The weight sums stay as built.
inline std::unique_ptr<ReliefKernel> ScaledKernel(int radius, int rowWidth, int inclination, double lightAngle,
                                                  int weightFactor) {
    auto kernel = std::make_unique<ReliefKernel>();
    kernel->build(radius, rowWidth, inclination, lightAngle);
    for (int t = 0; t < kernel->tapCount; ++t) {
        kernel->taps[t].weight *= weightFactor;
        kernel->taps[t].uWeight *= weightFactor;
        kernel->taps[t].vWeight *= weightFactor;
    }
    return kernel;
}

// The largest column offset of the kernel's taps.
inline int ColumnReach(const ReliefKernel& kernel) {
    int reach = 0;
    for (int t = 0; t < kernel.tapCount; ++t)
        reach = std::max({reach, std::abs(int(kernel.taps[t].colA)), std::abs(int(kernel.taps[t].colB))});
    return reach;
}

}  // namespace velquor::test
