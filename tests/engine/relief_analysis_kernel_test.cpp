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
#include "tests/engine/relief_test_kernels.h"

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
        const auto kernel = test::ScaledKernel(c.radius, W, c.inclination, c.lightAngle, c.weightFactor);
        const int reach = test::ColumnReach(*kernel);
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

// Both builds against the literal form for the columns [x0, x1) of row y.
void ExpectBothBuildsLiteral(const ReliefKernel& kernel, const std::vector<int16_t>& h, int W, int H, int y, int x0,
                             int x1) {
    const Analysis expected = Literal(kernel, h, W, H, y, x0, x1);
    const Analysis base = Kernel(BaselineRowKernels(), kernel, h, W, H, y, x0, x1);
    EXPECT_EQ(base.S, expected.S);
    EXPECT_EQ(base.gu, expected.gu);
    EXPECT_EQ(base.gv, expected.gv);
    if (!ProcessorHasAvx2()) return;
    const Analysis avx2 = Kernel(Avx2RowKernels(), kernel, h, W, H, y, x0, x1);
    EXPECT_EQ(avx2.S, expected.S);
    EXPECT_EQ(avx2.gu, expected.gu);
    EXPECT_EQ(avx2.gv, expected.gv);
}

// The byte views' count against the fourth powers for every 16-bit value the kernels can meet, including -32768
// (the negation of -32768 wraps to itself) and the values beyond the height plane's differences.
TEST(ReliefAnalysisKernel, ByteViewRootIsTheFourthRootOfEvery16BitValue) {
    for (int a = INT16_MIN; a <= INT16_MAX; ++a)
        ASSERT_EQ(RootByteViews::Root(int16_t(a)), LiteralRoot(int16_t(a))) << "a = " << a;
}

// Every 16-bit tap difference through each of a ring's eight taps in turn, in both builds: one row whose neighbouring
// heights differ by every value from -32768 to 32767, read by the tap under test; the other taps read one height
// twice. Expected differences at the domain's ends (0 and 127 x 3 x 7) and beyond it.
TEST(ReliefAnalysisKernel, EveryDifferenceThroughEveryTapOfBothBuilds) {
    const int W = 65536 + 1, H = 1;
    std::vector<int16_t> h(static_cast<size_t>(W), 0);
    for (int x = 0; x + 1 < W; ++x) h[size_t(x) + 1] = int16_t(h[size_t(x)] - int16_t(x - 32768));
    for (int k = 0; k < 8; ++k) {
        for (int32_t expected : {0, 2667, -1, 6759, 32767, -32768}) {
            SCOPED_TRACE(::testing::Message() << "tap " << k << ", expected difference " << expected);
            const auto kernel = test::SingleTapKernel(k, expected);
            ExpectBothBuildsLiteral(*kernel, h, W, H, 0, 0, W - 1);
        }
    }
}

// Spans of every width class: narrower than a vector block (scalar), between the SSE2 and AVX2 blocks, with a last
// block that overlaps the one before it, and around the kernels' 512-column stack buffers; in images from one row
// up, on the plane's heights (0..4092 in steps of 4) at the steepest inclination.
TEST(ReliefAnalysisKernel, SpansOfEveryWidthInBothBuilds) {
    auto kernel = std::make_unique<ReliefKernel>();
    kernel->build(9, 0, 127, 0.4);
    const int reach = test::ColumnReach(*kernel);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> value(0, 1023);
    for (int n : {1, 2, 3, 7, 8, 15, 16, 17, 24, 31, 32, 33, 47, 63, 64, 65, 100, 480, 511, 512, 513, 520, 543, 544,
                  545, 1024, 1055}) {
        for (int H : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << n << " columns, " << H << " rows");
            const int W = n + 2 * reach;
            std::vector<int16_t> h(size_t(W) * H);
            for (int16_t& v : h) v = int16_t(4 * value(random));
            ExpectBothBuildsLiteral(*kernel, h, W, H, H - 1, reach, reach + n);
        }
    }
}

}  // namespace
}  // namespace velquor
