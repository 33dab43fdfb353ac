// The 16-bit relief analysis' row kernel in both instruction-set builds against its literal per-column definition:
// heights with residuals, the fourth root's staircase interpolated between whole differences, every fine difference
// of the plane's range through every tap, weights inside and outside 16 bits, spans of every width class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/relief_kernel.h"
#include "engine/row_kernels.h"
#include "tests/engine/relief_test_kernels.h"

namespace velquor {
namespace {

// A plane of heights (quarter levels) and their residuals (1/64 of a quarter level).
struct FinePlane {
    int W, H;
    std::vector<int16_t> height;
    std::vector<int8_t> residual;
    int64_t fine(size_t i) const { return 64 * int64_t(height[i]) + residual[i]; }
    // Stores a fine height as the height rounded to quarter levels and the rest.
    void set(size_t i, int64_t fine) {
        height[i] = int16_t((fine + 32) >> 6);
        residual[i] = int8_t(fine - 64 * int64_t(height[i]));
    }
};

struct Analysis {
    std::vector<int32_t> S;
    std::vector<int16_t> gu, gv;
};

// Column by column, tap by tap, as the 16-bit analysis is defined: S = sum of weight x (64 R(k) + (R(k + 1) - R(k))
// f) for the magnitude 64 k + f of the fine difference less 64 x the expected one; the gradients the truncated
// quotients of the weighted fine differences by 64 x the weight sums.
Analysis Literal(const ReliefKernel& kernel, const FinePlane& p, int y, int x0, int x1) {
    Analysis r{std::vector<int32_t>(size_t(p.W)), std::vector<int16_t>(size_t(p.W)), std::vector<int16_t>(size_t(p.W))};
    for (int x = x0; x < x1; ++x) {
        int64_t S = 0, U = 0, V = 0;
        for (int t = 0; t < kernel.tapCount; ++t) {
            const ReliefKernel::Tap& tap = kernel.taps[t];
            const int64_t a = p.fine(size_t(std::clamp(y + tap.rowA, 0, p.H - 1)) * p.W + x + tap.colA);
            const int64_t b = p.fine(size_t(std::clamp(y + tap.rowB, 0, p.H - 1)) * p.W + x + tap.colB);
            const int64_t d = a - b, m = std::abs(d - 64 * int64_t(tap.expected));
            const int k = int(m / 64), f = int(m % 64);
            S += int64_t(tap.weight) * (64 * FourthRoot(k) + (FourthRoot(k + 1) - FourthRoot(k)) * f);
            U += int64_t(tap.uWeight) * d;
            V += int64_t(tap.vWeight) * d;
        }
        r.S[x] = int32_t(S);
        r.gu[x] = int16_t(U / (64 * kernel.uSum));
        r.gv[x] = int16_t(V / (64 * kernel.vSum));
    }
    return r;
}

Analysis Kernel(const RowKernels& kernels, const ReliefKernel& kernel, const FinePlane& p, int y, int x0, int x1) {
    Analysis r{std::vector<int32_t>(size_t(p.W)), std::vector<int16_t>(size_t(p.W)), std::vector<int16_t>(size_t(p.W))};
    const AnalysisSpan span{p.height.data(), p.W,     p.H,        y,          x0,
                            x1,             &kernel, r.S.data(), r.gu.data(), r.gv.data(),
                            p.residual.data()};
    kernels.analyseSpan16(span);
    return r;
}

void ExpectBothBuildsLiteral(const ReliefKernel& kernel, const FinePlane& p, int y, int x0, int x1) {
    const Analysis expected = Literal(kernel, p, y, x0, x1);
    std::vector<const RowKernels*> builds = {&BaselineRowKernels()};
    if (ProcessorHasAvx2()) builds.push_back(&Avx2RowKernels());
    for (const RowKernels* kernels : builds) {
        SCOPED_TRACE(kernels == &BaselineRowKernels() ? "baseline" : "AVX2");
        const Analysis got = Kernel(*kernels, kernel, p, y, x0, x1);
        ASSERT_EQ(got.S, expected.S);
        ASSERT_EQ(got.gu, expected.gu);
        ASSERT_EQ(got.gv, expected.gv);
    }
}

// Random fine heights over the plane's range (0 .. 4092 x 64), with the residuals the height row leaves at most
// (-37..37) as well, for kernels of several radii, inclinations up to 127 and weights beyond 16 bits (the scalar
// loop), on the first, a middle and the last row.
TEST(ReliefAnalysis16Kernel, BothBuildsGiveTheLiteralAnalysis) {
    const struct Case {
        const char* name;
        int radius, inclination;
        double lightAngle;
        int residualReach;  // residuals drawn from -reach..reach beside the rounded ones
        int weightFactor;
    } cases[] = {
        {"small radius", 2, 50, 0.7, 32, 1},
        {"medium radius, steepest", 14, 127, 2.1, 37, 1},
        {"large radius, flat", 40, 0, -1.3, 37, 1},
        {"weights beyond 16 bits", 9, 30, 1.0, 37, 200},
    };
    const int W = 211, H = 23;
    std::mt19937 random(20261218);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kernel = test::ScaledKernel(c.radius, W, c.inclination, c.lightAngle, c.weightFactor);
        const int reach = test::ColumnReach(*kernel);
        ASSERT_LT(2 * reach + 40, W);
        FinePlane p{W, H, std::vector<int16_t>(size_t(W) * H), std::vector<int8_t>(size_t(W) * H)};
        std::uniform_int_distribution<int> fine(0, 4092 * 64), height(0, 4092), rest(-c.residualReach, c.residualReach);
        for (size_t i = 0; i < p.height.size(); ++i) {
            if (i % 3 == 0) {
                p.height[i] = int16_t(height(random));
                p.residual[i] = int8_t(rest(random));
            } else {
                p.set(i, fine(random));
            }
        }
        for (int y : {0, 5, H - 1})
            for (int x1 : {W - reach, W - reach - 7}) ExpectBothBuildsLiteral(*kernel, p, y, reach, x1);
    }
}

// Every fine difference of the plane's range (-4092 x 64 .. 4092 x 64) through each of a ring's eight taps in turn,
// with expected differences 0 and the steepest 127 x 3 x 7: the magnitudes cover every whole part k up to
// 4092 + 2667 with every fraction, on both sides of each fourth power. Column 2i holds the larger height of pair i,
// column 2i + 1 the smaller, so the tap under test (reaching one column right) reads the difference at even columns.
TEST(ReliefAnalysis16Kernel, EveryFineDifferenceThroughEveryTap) {
    constexpr int64_t kTop = 4092 * 64;
    const int W = int(2 * (2 * kTop + 1)) + 1, H = 1;
    FinePlane p{W, H, std::vector<int16_t>(size_t(W)), std::vector<int8_t>(size_t(W))};
    for (int64_t d = -kTop; d <= kTop; ++d) {
        const size_t i = size_t(2 * (d + kTop));
        p.set(i, std::max<int64_t>(d, 0));
        p.set(i + 1, std::max<int64_t>(-d, 0));
    }
    p.set(size_t(W) - 1, 0);
    for (int k = 0; k < 8; ++k) {
        for (int32_t expected : {0, 2667}) {
            SCOPED_TRACE(::testing::Message() << "tap " << k << ", expected difference " << expected);
            const auto kernel = test::SingleTapKernel(k, expected);
            ExpectBothBuildsLiteral(*kernel, p, 0, 0, W - 1);
        }
    }
}

// Spans narrower than a vector block, with a last block that overlaps the one before it, and around the kernels'
// 512-column stack buffers.
TEST(ReliefAnalysis16Kernel, SpansOfEveryWidth) {
    auto kernel = std::make_unique<ReliefKernel>();
    kernel->build(9, 0, 127, 0.4);
    const int reach = test::ColumnReach(*kernel);
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> fine(0, 4092 * 64);
    for (int n : {1, 7, 16, 31, 32, 33, 63, 64, 65, 480, 511, 512, 513, 543, 544, 545, 1055}) {
        for (int H : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << n << " columns, " << H << " rows");
            const int W = n + 2 * reach;
            FinePlane p{W, H, std::vector<int16_t>(size_t(W) * H), std::vector<int8_t>(size_t(W) * H)};
            for (size_t i = 0; i < p.height.size(); ++i) p.set(i, fine(random));
            ExpectBothBuildsLiteral(*kernel, p, H - 1, reach, reach + n);
        }
    }
}

}  // namespace
}  // namespace velquor
