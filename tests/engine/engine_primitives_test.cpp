// The engine's building blocks at the values the effect is defined by.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "base/colour_hsv.h"
#include "engine/colour_hsv_fast.h"
#include "engine/crt_random.h"
#include "engine/fast_divide.h"
#include "engine/gauss_blur.h"
#include "engine/relief_kernel.h"
#include "engine/row_kernels.h"
#include "engine/render_setup.h"

namespace velquor {
namespace {

// Used only in RenderSetup.StatedValues, to state light angles as quarter and eighth turns away
// from the base angle.
constexpr double kPi = 3.141592653589793;

// The cases fix the scales: pure red, green and blue sit at hues 0, 512 and 1024, so a sextant is
// 256 steps and the circle 1536. The pinkish red (255, 0, 128) comes out as -128, so hues just
// below red are reported negative rather than as 1408. Grey and black have hue and saturation 0.
TEST(ColourHsv, StatedConversions) {
    struct Case {
        int r, g, b, hue, saturation, value;
    } cases[] = {
        {255, 0, 0, 0, 255, 255},     {0, 255, 0, 512, 255, 255}, {0, 0, 255, 1024, 255, 255},
        {128, 128, 128, 0, 0, 128},   {0, 0, 0, 0, 0, 0},         {255, 0, 128, -128, 255, 255},
    };
    for (const Case& c : cases) {
        const Hsv h = rgbToHsv(c.r, c.g, c.b);
        EXPECT_EQ(h.hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(h.saturation, c.saturation);
        EXPECT_EQ(h.value, c.value);
    }
    const Rgb red = hsvToRgb(0, 255, 255);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    // -768 wraps to 768, sextant 3: (p, q, v).
    const Rgb wrapped = hsvToRgb(-768, 255, 200), direct = hsvToRgb(768, 255, 200);
    EXPECT_EQ(wrapped.r, direct.r);
    EXPECT_EQ(wrapped.g, direct.g);
    EXPECT_EQ(wrapped.b, direct.b);
    EXPECT_EQ(direct.b, 200);
    // Saturation and value are clamped.
    const Rgb clamped = hsvToRgb(100, 400, -5);
    // A value of -5 clamps to 0, so every channel is 0 whatever the hue and the 400 saturation.
    // The sum checks all three channels at once.
    EXPECT_EQ(clamped.r + clamped.g + clamped.b, 0);
}

// Checks all 16,777,216 colours. FAIL() returns from the test, so only the first mismatching
// colour is reported rather than millions of failures.
TEST(ColourHsv, FastConversionAgreesForEveryColour) {
    const FastHsv fast;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const Hsv a = rgbToHsv(r, g, b), f = fast.rgbToHsv(r, g, b);
                if (a.hue != f.hue || a.saturation != f.saturation || a.value != f.value)
                    FAIL() << r << "," << g << "," << b;
            }
}

// The two builds of the row kernels; the AVX2 cases skip on processors without it.
enum class Isa { Baseline, Avx2 };
// GoogleTest calls this to print the parameter in failure messages instead of the raw enum bytes.
void PrintTo(Isa isa, std::ostream* os) { *os << (isa == Isa::Avx2 ? "AVX2" : "baseline"); }

class RowKernelSet : public ::testing::TestWithParam<Isa> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body, and with it any AVX2 instruction, from running on
        // processors that lack it.
        if (GetParam() == Isa::Avx2 && !ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    }
};

// The generator gives the instances the names Baseline and Avx2, which keeps the test names
// readable and stable.
INSTANTIATE_TEST_SUITE_P(RowKernels, RowKernelSet, ::testing::Values(Isa::Baseline, Isa::Avx2),
                         [](const ::testing::TestParamInfo<Isa>& info) {
                             return std::string(info.param == Isa::Avx2 ? "Avx2" : "Baseline");
                         });

TEST_P(RowKernelSet, ColourConversionsAgreeWithTheScalarForms) {
    // The table is chosen from the parameter rather than taken from ActiveRowKernels, so both
    // builds are checked on a machine that has AVX2.
    const RowKernels& kernels = GetParam() == Isa::Avx2 ? Avx2RowKernels() : BaselineRowKernels();
    // Every colour, one red level per row.
    std::vector<uint8_t> r(65536), g(65536), b(65536);
    std::vector<int32_t> hue(65536), sat(65536), val(65536);
    for (int red = 0; red < 256; ++red) {
        for (int i = 0; i < 65536; ++i) {
            r[i] = uint8_t(red);
            g[i] = uint8_t(i >> 8);
            b[i] = uint8_t(i);
        }
        kernels.rgbToHsvSpan(r.data(), g.data(), b.data(), 65536, hue.data(), sat.data(), val.data());
        for (int i = 0; i < 65536; ++i) {
            const Hsv h = rgbToHsv(r[i], g[i], b[i]);
            if (h.hue != hue[i] || h.saturation != sat[i] || h.value != val[i])
                FAIL() << red << "," << (i >> 8) << "," << (i & 255);
        }
    }
    // Hues one circle around, saturations beyond 255, every value.
    std::vector<uint8_t> rgb;
    // Saturations 256 and 647 lie beyond 255 and check that both forms clamp alike. Hues from
    // -1023 to 2461 cover negative hues and more than two 1536-step circles. With values stepped
    // by 3, that is 3485 × 86 = 299,710 entries per saturation.
    for (int s0 : {0, 1, 77, 128, 254, 255, 256, 647}) {
        std::vector<int32_t> hs, ss, vs;
        for (int h0 = -1023; h0 <= 2461; ++h0)
            for (int v0 = 0; v0 < 256; v0 += 3) {
                hs.push_back(h0);
                ss.push_back(s0);
                vs.push_back(v0);
            }
        // The output is interleaved r, g, b per entry, hence the size times three and the i * 3
        // indexing below.
        rgb.assign(hs.size() * 3, 0);
        kernels.hsvToRgbSpan(hs.data(), ss.data(), vs.data(), int(hs.size()), rgb.data());
        for (size_t i = 0; i < hs.size(); ++i) {
            const Rgb c = hsvToRgb(hs[i], ss[i], vs[i]);
            if (c.r != rgb[i * 3] || c.g != rgb[i * 3 + 1] || c.b != rgb[i * 3 + 2])
                FAIL() << hs[i] << "," << ss[i] << "," << vs[i];
        }
    }
}

TEST(RowKernels, ThePassesTakeTheProcessorsKernelsUnlessTheBaselineIsForced) {
    UseBaselineKernels(true);
    EXPECT_EQ(&ActiveRowKernels(), &BaselineRowKernels());
    // The forcing switch persists between calls. Setting it back to false leaves the processor's
    // own choice in effect for the tests that follow.
    UseBaselineKernels(false);
    EXPECT_EQ(&ActiveRowKernels(), ProcessorHasAvx2() ? &Avx2RowKernels() : &BaselineRowKernels());
    // The two tables are distinct objects even without AVX2, so the pointer comparisons above can
    // tell which one is active.
    EXPECT_NE(&Avx2RowKernels(), &BaselineRowKernels());
}

TEST(Divider, ExactForEveryDivisorShape) {
    // The divisors mix 1, powers of two (2, 64, 4096, 4194304) and odd values, from small up to
    // 123456789.
    for (uint32_t d : {1u, 2u, 3u, 7u, 64u, 100u, 255u, 1000u, 4096u, 8191u, 65536u * 64u, 123456789u}) {
        const Divider div(d);
        // The numerators around d and 2d sit where the quotient steps and the remainder wraps to
        // 0. 0x7FFFFFFF is the largest numerator tried.
        for (uint32_t n : {0u, 1u, d - 1, d, d + 1, 2 * d - 1, 0x7FFFFFFFu, 0x7FFFFFFFu - 1, 1234567u, 99999999u}) {
            if (n >= 0x80000000u) continue;
            EXPECT_EQ(div.divide(n), n / d) << n << "/" << d;
            EXPECT_EQ(div.remainder(n), n % d) << n << "%" << d;
        }
    }
}

TEST(CrtRandom, ClassicSequenceFromSeedZeroAndSkipping) {
    CrtRandom r;
    r.seed(0);
    EXPECT_EQ(r.next(), 38);
    EXPECT_EQ(r.next(), 7719);
    EXPECT_EQ(r.next(), 21238);
    CrtRandom a, b;
    a.seed(0);
    b.seed(0);
    for (int i = 0; i < 1000; ++i) a.next();
    // skip(1000) must reach the same state as 1000 calls to next. Both the state and the following
    // output are compared, so a skip can stand in for drawing the numbers one by one.
    b.skip(1000);
    EXPECT_EQ(a.state(), b.state());
    EXPECT_EQ(a.next(), b.next());
}

TEST(GaussBlur, KernelReachAndCache) {
    GaussBlur blur;
    blur.configure(BackgroundSigma(50, 1.0f), 10, 10, 1.0);
    // At setting 50 with scale 1.0 the sigma is about 38.95. The kernel then spans 15 taps, its
    // centre weight is 98 and its weights total 640.
    EXPECT_NEAR(blur.sigma, 38.95, 0.01);
    EXPECT_EQ(blur.end - blur.start, 15);
    EXPECT_EQ(blur.kernel[GaussBlur::kCentre], 98);
    EXPECT_EQ(blur.weightSum(), 640);
    // configure leaves valid false on a fresh object. The flag is raised by the caller, and
    // configure only clears it when the key or the sigma changes, as the following calls show.
    EXPECT_FALSE(blur.valid);
    blur.valid = true;
    blur.configure(BackgroundSigma(50, 1.0f), 10, 10, 1.0);  // same sigma and key: still valid
    EXPECT_TRUE(blur.valid);
    blur.configure(BackgroundSigma(50, 1.0f), 10, 10, 2.0);  // another key
    EXPECT_FALSE(blur.valid);
    blur.valid = true;
    blur.configure(BackgroundSigma(100, 1.0f), 10, 10, 2.0);  // another sigma: rebuilt, key forgotten
    EXPECT_FALSE(blur.valid);
    // Doubling the setting to 100 gives a sigma of about 102.65, a reach of 37 taps and a lower
    // centre weight of 62.
    EXPECT_NEAR(blur.sigma, 102.65, 0.01);
    EXPECT_EQ(blur.end - blur.start, 37);
    EXPECT_EQ(blur.kernel[GaussBlur::kCentre], 62);
    // The kernel is mirrored about kCentre, with tap i equal to tap kTaps - 1 - i across the whole
    // used range.
    for (int i = blur.start; i < blur.end; ++i) EXPECT_EQ(blur.kernel[i], blur.kernel[GaussBlur::kTaps - 1 - i]);
}

TEST(ReliefKernel, StatedRingWeights) {
    struct Case {
        int radius;
        std::vector<int> weights;
    } cases[] = {
        {0, {563, 76, 0}},
        {20, {325, 260, 134, 44, 9}},
        {50, {230, 217, 184, 139, 94, 57, 31, 15}},
    };
    // Each ring contributes 8 taps that share one weight, so taps[j * 8] holds ring j's weight. At
    // radius setting 0 the third ring has weight 0 but is still counted in tapCount.
    for (const Case& c : cases) {
        ReliefKernel k;
        k.build(ReliefRadius(c.radius, 1.0f), 100, 50, LightAngle(LightAngleValue(25, 25)));
        ASSERT_EQ(k.tapCount, int(c.weights.size()) * 8) << c.radius;
        for (size_t j = 0; j < c.weights.size(); ++j) EXPECT_EQ(k.taps[j * 8].weight, c.weights[j]) << c.radius;
    }
    // ReliefRadius maps the settings 0, 20 and 50 at scale 1.0 to radii 2, 12 and 27.
    EXPECT_EQ(ReliefRadius(0, 1.0f), 2);
    EXPECT_EQ(ReliefRadius(20, 1.0f), 12);
    EXPECT_EQ(ReliefRadius(50, 1.0f), 27);
}

TEST(ReliefKernel, RingSkippingKeepsTheWeightOfSkippedRings) {
    ReliefKernel k;
    k.build(300, 1000, 50, 1.0);  // N = 64: rings thin out towards the outside
    // rings reports 64, while keeping every ring gives 63 groups of 8 taps. Skipping must
    // therefore leave fewer taps, but still whole groups of 8.
    EXPECT_EQ(k.rings, 64);
    EXPECT_LT(k.tapCount, 63 * 8);
    EXPECT_EQ(k.tapCount % 8, 0);
    ReliefKernel all;
    all.build(300, 1000, 101, 1.0);  // an inclination above 100 keeps every ring
    EXPECT_EQ(all.tapCount, 63 * 8);
    // A kept ring after skipped ones carries their count: its weight is a multiple of its own ring weight.
    const double sigma = (300 / 3.0 + 1) * 0.3003866304256165;
    // The last group of taps, at tapCount - 8, is checked against ring 63's weight. Being a
    // multiple of it and strictly larger (next line) shows it took over the weight of at least one
    // skipped ring.
    EXPECT_EQ(k.taps[k.tapCount - 8].weight % ReliefKernel::ringWeight(63, sigma), 0);
    EXPECT_GT(k.taps[k.tapCount - 8].weight, ReliefKernel::ringWeight(63, sigma));
    EXPECT_LE(k.tapCount, ReliefKernel::kMaxTaps);
}

TEST(ReliefKernel, FourthRootTable) {
    for (int i = 0; i < ReliefKernel::kRootEntries; ++i) {
        // FourthRoot is the truncated fourth root over the whole table. For example,
        // FourthRoot(80) is 2, because 16 <= 80 < 81.
        const int r = FourthRoot(i);
        ASSERT_LE(r * r * r * r, i);
        ASSERT_GT((r + 1) * (r + 1) * (r + 1) * (r + 1), i);
    }
}

TEST(RenderSetup, StatedValues) {
    // Light angle examples of the pad.
    const double base = 3.3772121026090276;
    // Pad points (25, 50) and (25, 25) give the same base angle. (50, 25) adds a quarter turn,
    // (25, 0) a half turn, and (0, 0) takes off three eighths of a turn.
    EXPECT_DOUBLE_EQ(LightAngle(LightAngleValue(25, 50)), base);
    EXPECT_DOUBLE_EQ(LightAngle(LightAngleValue(25, 25)), base);
    EXPECT_NEAR(LightAngle(LightAngleValue(50, 25)), base + kPi / 2, 1e-12);
    EXPECT_NEAR(LightAngle(LightAngleValue(25, 0)), base + kPi, 1e-12);
    EXPECT_NEAR(LightAngle(LightAngleValue(0, 0)), base - 3 * kPi / 4, 1e-12);
    // Rotation: -90, 0 and +90 degrees.
    EXPECT_EQ(RotationCos(50), 1024);
    EXPECT_EQ(RotationSin(50), 0);
    EXPECT_EQ(RotationCos(0), 0);
    EXPECT_EQ(RotationSin(0), -1024);
    EXPECT_EQ(RotationSin(100), 1024);
    // Texture step at one texel per pixel (dialog) and at a final scale.
    EXPECT_EQ(TextureStep(100, 1.0f, true, false), 16384);
    EXPECT_EQ(TextureStep(0, 1.0f, true, false), 262144);
    EXPECT_EQ(TextureStep(50, 2.0f, false, false), 32768);
    EXPECT_EQ(TextureStep(50, 2.0f, false, true), 65536);
    // Balance, noise, shadow.
    EXPECT_EQ(BalanceFactor(50), 8192);
    EXPECT_EQ(BalanceFactor(80), 16384);
    EXPECT_EQ(BalanceFactor(20), 4096);
    // The noise amplitude runs linearly from 0 to 200. The shadow strength drops to a third when
    // the second argument goes from 100 to 0.
    EXPECT_EQ(NoiseAmplitude(0), 0);
    EXPECT_EQ(NoiseAmplitude(100), 200);
    EXPECT_DOUBLE_EQ(ShadowStrength(100, 100), 5000.0);
    EXPECT_NEAR(ShadowStrength(100, 0), 5000.0 / 3, 1e-9);
    // Refraction factor: 0 to -10000 x scale.
    EXPECT_EQ(RefractionFactor(0, 1.0f), 0);
    EXPECT_EQ(RefractionFactor(100, 1.0f), -10000);
    EXPECT_EQ(RefractionFactor(100, 2.5f), -25000);
}

TEST(RenderSetup, BrightnessTable) {
    uint8_t t[256];
    // Setting 50 is the identity curve, written as the same floating expression the implementation
    // is compared with. Setting 100 lifts every level to 255.
    BrightnessTable(50, t);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i <= 254 ? int(i / 255.0 * 255) : 255) << i;
    BrightnessTable(100, t);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], 255);
    BrightnessTable(0, t);
    EXPECT_EQ(t[0], 0);
    // Setting 0 is a fourth-power curve with its ends fixed. (128 / 255)^4 × 255 is about 16.19,
    // so t[128] is 16.
    EXPECT_EQ(t[128], int(std::pow(128 / 255.0, 4) * 255));
    EXPECT_EQ(t[255], 255);
}

}  // namespace
}  // namespace velquor
