// The reference renderer's building blocks against known values: kernels, tables, colour conversions, examples.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/reference/reference_colour.h"
#include "tests/reference/reference_crt_random.h"
#include "tests/reference/reference_gauss.h"
#include "tests/reference/reference_relief_kernel.h"
#include "tests/reference/reference_render.h"

namespace velquor {
namespace reference {
namespace {

const double kPi = 3.14159265358979323846;

TEST(ReferenceColour, RgbToHsvExamples) {
    struct Case {
        int r, g, b, hue, saturation, value;
    } cases[] = {
        {255, 0, 0, 0, 255, 255},  {0, 255, 0, 512, 255, 255}, {0, 0, 255, 1024, 255, 255},
        {128, 128, 128, 0, 0, 128}, {0, 0, 0, 0, 0, 0},
        {255, 0, 128, -128, 255, 255},  // red is the largest: hue = k - f may be negative
    };
    for (const Case& c : cases) {
        RefHsv h = RefRgbToHsv(c.r, c.g, c.b);
        EXPECT_EQ(h.hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(h.saturation, c.saturation);
        EXPECT_EQ(h.value, c.value);
    }
}

TEST(ReferenceColour, HsvToRgbWrapsAndClamps) {
    RefRgb red = RefHsvToRgb(0, 255, 255);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    // -768 wraps to 768, sextant 3: (p, q, v).
    RefRgb a = RefHsvToRgb(-768, 200, 180), b = RefHsvToRgb(768, 200, 180);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(b.b, 180);
    EXPECT_EQ(b.r, (55 * 180) / 255);
    // Saturation and value are clamped to 0-255.
    RefRgb c = RefHsvToRgb(0, 400, 300), d = RefHsvToRgb(0, 255, 255);
    EXPECT_EQ(c.r, d.r);
    EXPECT_EQ(c.g, d.g);
    // The placeholder colour survives the round trip unchanged.
    RefHsv p = RefRgbToHsv(128, 64, 64);
    RefRgb q = RefHsvToRgb(p.hue, p.saturation, p.value);
    EXPECT_EQ(q.r, 128);
    EXPECT_EQ(q.g, 64);
    EXPECT_EQ(q.b, 64);
}

TEST(ReferenceCrtRandom, ClassicSequenceFromSeedZero) {
    RefCrtRandom r;
    r.seed(0);
    // state 2531011 -> 38; then 7719; 21238 (the classic runtime's first values after srand(0)).
    EXPECT_EQ(r.next(), 38);
    EXPECT_EQ(r.next(), 7719);
    EXPECT_EQ(r.next(), 21238);
}

TEST(ReferenceReliefKernel, RingWeightsOfTheStatedRadii) {
    struct Case {
        int R, N;
        std::vector<int> weights;  // j = 1 .. N - 1
    } cases[] = {
        {2, 4, {563, 76, 0}},
        {12, 6, {325, 260, 134, 44, 9}},
        {27, 9, {230, 217, 184, 139, 94, 57, 31, 15}},
    };
    for (const Case& c : cases) {
        RefReliefKernel k = RefBuildReliefKernel(c.R, 50, 0.0);
        EXPECT_EQ(k.rings, c.N) << "R " << c.R;
        ASSERT_EQ(int(k.ringWeight.size()), c.N);
        for (int j = 1; j < c.N; ++j) EXPECT_EQ(k.ringWeight[j], c.weights[j - 1]) << "R " << c.R << " j " << j;
        // Below 40 rings nothing is skipped: 8 taps per ring, even a ring of weight 0.
        EXPECT_EQ(int(k.taps.size()), 8 * (c.N - 1));
    }
}

TEST(ReferenceReliefKernel, TapsOfTheFirstRing) {
    // Light angle L with base angle L + pi/2 = 0: tap k of ring 1 points at angle k pi/8.
    RefReliefKernel k = RefBuildReliefKernel(2, 100, -kPi / 2);
    const RefTap& t0 = k.taps[0];
    EXPECT_EQ(t0.ring, 1);
    EXPECT_EQ(t0.rowA, 1);   // cos 0 = 1: one row down
    EXPECT_EQ(t0.colA, 0);
    EXPECT_EQ(t0.rowB, -1);  // the opposite point
    EXPECT_EQ(t0.colB, 0);
    EXPECT_EQ(k.taps[4].rowA, 0);  // cos(pi/2) * 1000 truncates to 0
    EXPECT_EQ(k.taps[4].colA, 1);
    // u weights on directions 4-6, v weights on 0-2; expected differences P x (0 1 2 3 3 2 1 0) x 7.
    const int w = k.ringWeight[1];
    const int u[8] = {0, 0, 0, 0, w / 2, w, w / 2, 0};
    const int v[8] = {w / 2, w, w / 2, 0, 0, 0, 0, 0};
    const int e[8] = {0, 700, 1400, 2100, 2100, 1400, 700, 0};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(k.taps[d].uWeight, u[d]) << d;
        EXPECT_EQ(k.taps[d].vWeight, v[d]) << d;
        EXPECT_EQ(k.taps[d].expected, e[d]) << d;
        EXPECT_EQ(k.taps[d].weight, w);
    }
}

TEST(ReferenceReliefKernel, RingSkippingKeepsTheWeightOfSkippedRings) {
    // R = 500: N = 104 rings; skipped rings add their count to the next kept ring's multiplicity.
    RefReliefKernel k = RefBuildReliefKernel(500, 50, 1.0);
    EXPECT_EQ(k.rings, 104);
    EXPECT_LT(int(k.taps.size()), 8 * 103);
    EXPECT_LE(int(k.taps.size()), 1000);
    EXPECT_EQ(k.taps.back().ring, 103);  // the last ring is always kept
    bool sawMultiplied = false;
    for (const RefTap& t : k.taps)
        if (t.weight != k.ringWeight[t.ring]) {
            sawMultiplied = true;
            EXPECT_EQ(t.weight % k.ringWeight[t.ring], 0);
        }
    EXPECT_TRUE(sawMultiplied);
    // Very large radii never fill more than 1000 taps.
    RefReliefKernel big = RefBuildReliefKernel(5000, 50, 1.0);
    EXPECT_LE(int(big.taps.size()), 1000);
}

TEST(ReferenceReliefKernel, FourthRootTable) {
    RefReliefKernel k = RefBuildReliefKernel(2, 0, 0.0);
    ASSERT_EQ(int(k.fourthRoot.size()), 16384);
    EXPECT_EQ(k.fourthRoot[0], 0);
    EXPECT_EQ(k.fourthRoot[15], 1);
    EXPECT_EQ(k.fourthRoot[16], 2);
    EXPECT_EQ(k.fourthRoot[80], 2);
    EXPECT_EQ(k.fourthRoot[81], 3);
    EXPECT_EQ(k.fourthRoot[4095], 7);
    EXPECT_EQ(k.fourthRoot[4096], 8);
    EXPECT_EQ(k.fourthRoot[16383], 11);
}

int NonZeroTaps(const RefGaussKernel& k) { return k.end - k.start; }
int WeightSum(const RefGaussKernel& k) {
    int s = 0;
    for (int i = k.start; i < k.end; ++i) s += k.weight[i];
    return s;
}

TEST(ReferenceGauss, KernelsOfTheBackgroundSlider) {
    const double sigma50 = std::pow((50 + 0.1) * 0.0125, 1.4) * 1.0 * 75;
    const double sigma100 = std::pow((100 + 0.1) * 0.0125, 1.4) * 1.0 * 75;
    EXPECT_NEAR(sigma50, 38.95, 0.005);
    EXPECT_NEAR(sigma100, 102.65, 0.005);
    RefGaussKernel k50 = RefBuildGaussKernel(sigma50), k100 = RefBuildGaussKernel(sigma100);
    EXPECT_EQ(NonZeroTaps(k50), 15);
    EXPECT_EQ(k50.weight[511], 98);
    EXPECT_EQ(WeightSum(k50), 640);
    EXPECT_EQ(NonZeroTaps(k100), 37);
    EXPECT_EQ(k100.weight[511], 62);
    EXPECT_EQ(k50.end, 1023 - k50.start);
}

struct BlurResult {
    RefPlane afterFirst;  // transposed scratch
    RefPlane afterBoth;
};

BlurResult BlurPlane(const RefGaussKernel& k, const RefPlane& input) {
    BlurResult r;
    RefPlane plane = input;
    r.afterFirst = RefPlane(input.height, input.width, input.channels);
    std::vector<int> ch;
    for (int c = 0; c < input.channels; ++c) ch.push_back(c);
    for (int y = 0; y < input.height; ++y)
        for (int x = 0; x < input.width; ++x) RefBlurFirstHalf(k, plane, ch, y, x, r.afterFirst);
    for (int y = 0; y < input.height; ++y)
        for (int x = 0; x < input.width; ++x) RefBlurSecondHalf(k, r.afterFirst, ch, y, x, plane);
    r.afterBoth = plane;
    return r;
}

TEST(ReferenceGauss, UniformPlaneLosesALittle) {
    // Slider 50: weight sum 640, divisor 641. 200 becomes 199 after the first half and 198 after both.
    RefGaussKernel k = RefBuildGaussKernel(std::pow((50 + 0.1) * 0.0125, 1.4) * 75);
    RefPlane plane(40, 30, 3);
    for (int& v : plane.values) v = 200;
    BlurResult r = BlurPlane(k, plane);
    EXPECT_EQ(r.afterFirst.at(20, 15, 0), 199);  // scratch element (x = 20, y = 15)
    EXPECT_EQ(r.afterBoth.at(15, 20, 0), 198);
    EXPECT_EQ(r.afterBoth.at(15, 20, 2), 198);
    // At the border only the taps inside count, in both the sum and the divisor: still 199 / 198 here.
    EXPECT_EQ(r.afterBoth.at(0, 0, 1), 198);
}

TEST(ReferenceGauss, TinySigmaOnlyMovesData) {
    RefGaussKernel k = RefBuildGaussKernel(0.005);
    EXPECT_FALSE(k.blurs);
    RefPlane plane(7, 5, 3);
    for (size_t i = 0; i < plane.values.size(); ++i) plane.values[i] = int(i * 37 % 256);
    BlurResult r = BlurPlane(k, plane);
    EXPECT_EQ(r.afterBoth.values, plane.values);
    EXPECT_EQ(r.afterFirst.at(3, 2, 1), plane.at(2, 3, 1));  // transposed
}

TEST(ReferenceGauss, SecondHalfVisitsEveryScratchElementOnce) {
    // A non-square plane: the call at (y, x) handles scratch element (n / H, n % H), n = y W + x.
    RefGaussKernel k = RefBuildGaussKernel(3.0);
    RefPlane plane(9, 4, 2);
    for (size_t i = 0; i < plane.values.size(); ++i) plane.values[i] = int(i % 17) * 100 - 800;
    BlurResult r = BlurPlane(k, plane);
    // The same blur, column by column, straight from the scratch.
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 4; ++row) {
            long long S = 0, C = 1;
            for (int i = k.start; i < k.end; ++i) {
                int rr = row + i - 511;
                if (rr < 0 || rr >= 4) continue;
                S += (long long)k.weight[i] * r.afterFirst.at(col, rr, 1);
                C += k.weight[i];
            }
            EXPECT_EQ(r.afterBoth.at(row, col, 1), int(S / C)) << row << "," << col;
        }
}

TEST(ReferenceDisplacedSample, FractionsAndBorders) {
    RefPlane bg(6, 5, 3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k) bg.at(y, x, k) = 10 * x + 100 * y + k;
    int out[3];
    // No displacement: the pixel itself, the border replaced by its inner neighbour.
    RefDisplacedSample(bg, 2, 3, 0, 0, out);
    EXPECT_EQ(out[0], 230);
    RefDisplacedSample(bg, 0, 0, 0, 0, out);
    EXPECT_EQ(out[0], 110);
    RefDisplacedSample(bg, 4, 5, 0, 0, out);
    EXPECT_EQ(out[0], 340);
    // dx = -1: column x - 1 with fx = 63.
    RefDisplacedSample(bg, 2, 3, 0, -1, out);
    EXPECT_EQ(out[0], (1 * 64 * 220 + 63 * 64 * 230) / 4096);
    // Half a pixel down and right.
    RefDisplacedSample(bg, 2, 2, 32, 32, out);
    EXPECT_EQ(out[1], (32 * 32 * (221 + 231 + 321 + 331)) / 4096);
    // Far outside: clamped to the second row and column.
    RefDisplacedSample(bg, 2, 2, -64 * 50, 64 * 50, out);
    EXPECT_EQ(out[0], (64 * 64 * 140 + 0) / 4096);
}

TEST(ReferenceDisplacedSample, ImagesNarrowerThanThreePixels) {
    for (int w = 1; w <= 2; ++w) {
        RefPlane bg(w, 1, 3);
        for (int x = 0; x < w; ++x) bg.at(0, x, 0) = 50 + x;
        int out[3];
        for (int x = 0; x < w; ++x) {
            RefDisplacedSample(bg, 0, x, 0, 0, out);
            EXPECT_GE(out[0], 50);
            RefDisplacedSample(bg, 0, x, 17, -90, out);
            EXPECT_GE(out[0], 50);
            EXPECT_LE(out[0], 51);
        }
    }
}

}  // namespace
}  // namespace reference
}  // namespace velquor
