// The relief analysis' row kernel in both instruction-set builds against a literal per-column form: every column of
// a span, the vector lanes and the scalar columns after them, on random heights (the plane's range and the whole
// 16-bit range, where the differences wrap), with weights inside and outside 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/relief_kernel.h"
#include "engine/row_kernels.h"

namespace velquor {
namespace {

int16_t LiteralRoot(int16_t a) {
    int r = 0;
    for (int k = 1; k <= 9; ++k) r += a >= k * k * k * k;
    return int16_t(r);
}

struct Analysis {
    std::vector<int32_t> S;
    std::vector<int16_t> gu, gv;
};

// Column by column, ring by ring, as the relief analysis is defined.
Analysis Literal(const ReliefKernel& kernel, const std::vector<int16_t>& h, int W, int H, int y, int x0, int x1) {
    Analysis r{std::vector<int32_t>(size_t(W)), std::vector<int16_t>(size_t(W)), std::vector<int16_t>(size_t(W))};
    for (int x = x0; x < x1; ++x) {
        int64_t S = 0, U = 0, V = 0;
        for (int t0 = 0; t0 + 8 <= kernel.tapCount; t0 += 8) {
            int16_t d[8];
            int16_t roots = 0;
            for (int k = 0; k < 8; ++k) {
                const ReliefKernel::Tap& tap = kernel.taps[t0 + k];
                const int16_t a = h[size_t(std::clamp(y + tap.rowA, 0, H - 1)) * W + x + tap.colA];
                const int16_t b = h[size_t(std::clamp(y + tap.rowB, 0, H - 1)) * W + x + tap.colB];
                d[k] = int16_t(a - b);
                int16_t m = int16_t(d[k] - int16_t(tap.expected));
                if (m < 0) m = int16_t(-m);
                roots = int16_t(roots + LiteralRoot(m));
            }
            const int64_t w = kernel.taps[t0].weight, half = kernel.taps[t0 + 4].uWeight;
            S += w * roots;
            U += half * int16_t(d[4] + d[6]) + w * d[5];
            V += half * int16_t(d[0] + d[2]) + w * d[1];
        }
        r.S[x] = int32_t(S);
        r.gu[x] = int16_t(int32_t(double(int32_t(U)) / double(kernel.uSum)));
        r.gv[x] = int16_t(int32_t(double(int32_t(V)) / double(kernel.vSum)));
    }
    return r;
}

Analysis Kernel(const RowKernels& kernels, const ReliefKernel& kernel, const std::vector<int16_t>& h, int W, int H,
                int y, int x0, int x1) {
    Analysis r{std::vector<int32_t>(size_t(W)), std::vector<int16_t>(size_t(W)), std::vector<int16_t>(size_t(W))};
    const AnalysisSpan span{h.data(), W, H, y, x0, x1, &kernel, r.S.data(), r.gu.data(), r.gv.data()};
    kernels.analyseSpan(span);
    return r;
}

struct Case {
    const char* name;
    int radius, inclination;
    double lightAngle;
    int16_t low, high;   // range of the random heights
    int weightFactor;    // multiplies every ring weight (large factors leave 16 bits)
};

TEST(ReliefAnalysisKernel, BothBuildsGiveTheLiteralAnalysis) {
    const Case cases[] = {
        {"small radius", 2, 50, 0.7, 0, 4092, 1},
        {"medium radius, steep", 14, 100, 2.1, 0, 4092, 1},
        {"large radius, flat", 40, 0, -1.3, 0, 4092, 1},
        {"differences that wrap", 9, 73, 0.2, INT16_MIN, INT16_MAX, 1},
        {"weights beyond 16 bits", 9, 30, 1.0, 0, 1000, 200},
    };
    const int W = 211, H = 23;  // columns that leave a scalar remainder after 8- and 16-lane steps
    std::mt19937 random(20251216);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kernel = std::make_unique<ReliefKernel>();
        kernel->build(c.radius, W, c.inclination, c.lightAngle);
        for (int t = 0; t < kernel->tapCount; ++t) {
            kernel->taps[t].weight *= c.weightFactor;
            kernel->taps[t].uWeight *= c.weightFactor;
            kernel->taps[t].vWeight *= c.weightFactor;
        }
        int reach = 0;
        for (int t = 0; t < kernel->tapCount; ++t)
            reach = std::max({reach, std::abs(int(kernel->taps[t].colA)), std::abs(int(kernel->taps[t].colB))});
        ASSERT_LT(2 * reach + 40, W);
        std::vector<int16_t> h(size_t(W) * H);
        std::uniform_int_distribution<int> value(c.low, c.high);
        for (int16_t& v : h) v = int16_t(value(random));
        for (int y : {0, 5, H - 1}) {
            for (int x1 : {W - reach, W - reach - 7}) {
                const int x0 = reach;
                const Analysis expected = Literal(*kernel, h, W, H, y, x0, x1);
                const Analysis base = Kernel(BaselineRowKernels(), *kernel, h, W, H, y, x0, x1);
                ASSERT_EQ(base.S, expected.S) << "row " << y;
                ASSERT_EQ(base.gu, expected.gu) << "row " << y;
                ASSERT_EQ(base.gv, expected.gv) << "row " << y;
                if (!ProcessorHasAvx2()) continue;
                const Analysis avx2 = Kernel(Avx2RowKernels(), *kernel, h, W, H, y, x0, x1);
                ASSERT_EQ(avx2.S, base.S) << "row " << y;
                ASSERT_EQ(avx2.gu, base.gu) << "row " << y;
                ASSERT_EQ(avx2.gv, base.gv) << "row " << y;
            }
        }
    }
}

}  // namespace
}  // namespace velquor
