// The build-independent elementary functions: correctly rounded on a sample, and equal to the C library's wherever
// the renderer truncates them (native glibc builds only, where the library is the yardstick).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/relief_kernel.h"
#include "engine/render_setup.h"
#include "base/stable_math.h"

namespace velquor {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(StableMath, ExactCases) {
    EXPECT_EQ(StableExp(0.0), 1.0);
    EXPECT_EQ(StablePow(2.0, 3.0), 8.0);
    EXPECT_EQ(StablePow(81.0, 0.25), 3.0);
    EXPECT_EQ(StablePow(0.0, 0.0), 1.0);
    EXPECT_EQ(StablePow(0.0, 1.5), 0.0);
    EXPECT_EQ(StablePow(0.3, 1.0), 0.3);
    EXPECT_EQ(StableSin(0.0), 0.0);
    EXPECT_EQ(StableCos(0.0), 1.0);
    EXPECT_EQ(StableAtan2(0.0, 0.0), 0.0);
    EXPECT_EQ(StableAtan2(0.0, -1.0), kPi);
    EXPECT_EQ(StableAtan2(5.0, 0.0), kPi / 2);
    EXPECT_EQ(StableAtan2(-5.0, 5.0), -kPi / 4);
    EXPECT_EQ(StableLog(1.0), 0.0);
}

TEST(StableMath, CloseToTheLibraryEverywhere) {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> wide(-30, 30), positive(1e-6, 50), angle(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        const double x = wide(rng), p = positive(rng), a = angle(rng), y = wide(rng) / 10;
        ASSERT_NEAR(StableExp(x), std::exp(x), std::exp(x) * 4e-16);
        ASSERT_NEAR(StableLog(p), std::log(p), std::fabs(std::log(p)) * 4e-16 + 1e-300);
        ASSERT_NEAR(StablePow(p, y), std::pow(p, y), std::pow(p, y) * 8e-16);
        ASSERT_NEAR(StableSin(a), std::sin(a), 4e-16);
        ASSERT_NEAR(StableCos(a), std::cos(a), 4e-16);
        ASSERT_NEAR(StableAtan2(x, a), std::atan2(x, a), 8e-16);
    }
}

#ifdef __GLIBC__
// Every per-render value that truncates an elementary function, over the whole range of its parameter.
TEST(StableMath, TruncatedSetupValuesMatchTheCLibrary) {
    for (int p = 0; p < 128; ++p) {
        const double a = (p - 50) * 0.02 * kPi / 2;
        EXPECT_EQ(RotationCos(p), int(std::cos(a) * 1024)) << p;
        EXPECT_EQ(RotationSin(p), int(std::sin(a) * 1024)) << p;
        EXPECT_EQ(BalanceFactor(p), int(std::pow(2.0, (p - 50) * (1.0 / 30)) * 8192)) << p;
        EXPECT_EQ(NoiseAmplitude(p), int(std::pow(p * 0.01, 1.5) * 200)) << p;
        EXPECT_EQ(TextureStep(p, 1.0f, true, false), int(65536 / std::pow(2.0, 2 * (p - 50) * 0.02))) << p;
        uint8_t table[256];
        BrightnessTable(p, table);
        const double t = (100 - p) * 0.02, e = t <= 1 ? t : t * t;
        for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], uint8_t(int(std::pow(i / 255.0, e) * 255))) << p << " " << i;
    }
    // Kernel offsets for every light angle of the pad and several radii.
    for (int px = 0; px <= 50; ++px)
        for (int py = 0; py <= 50; ++py) {
            const int X = (px - 25) * 25, Y = (py - 25) * 25;
            const double angle = std::atan2(double(X), double(Y)) + 3.3772121026090276;
            const double theta = angle + kPi / 2;
            ReliefKernel k;
            k.build(60, 100, 50, LightAngle(LightAngleValue(px, py)));
            for (int t = 0; t < k.tapCount; ++t) {
                const int j = t / 8 + 1, kk = t % 8;
                const double alpha = (kk * 0.125) * kPi + theta, beta = (kk * 0.125 + 1) * kPi + theta;
                ASSERT_EQ(k.taps[t].rowA, int(std::cos(alpha) * 1000) * j / 1000) << px << "," << py;
                ASSERT_EQ(k.taps[t].colA, int(std::sin(alpha) * 1000) * j / 1000) << px << "," << py;
                ASSERT_EQ(k.taps[t].rowB, int(std::cos(beta) * 1000) * j / 1000) << px << "," << py;
                ASSERT_EQ(k.taps[t].colB, int(std::sin(beta) * 1000) * j / 1000) << px << "," << py;
            }
        }
}
#endif

}  // namespace
}  // namespace velquor
