// The reference setup against known values: radii, texture steps, tables, strengths, cutoff colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/effect_params.h"
#include "tests/reference/reference_setup.h"

namespace velquor {
namespace reference {
namespace {

const double kPi = 3.14159265358979323846;
// The angle the first two cases expect, for pad positions (25,50) and the neutral (25,25); the
// other cases expect it shifted by a quarter turn, a half turn and minus three quarters of a turn.
const double kBase = 43 * kPi / 40;

// Mid-range sliders with the light pad at (25,25); each test starts here and changes only the
// parameters it checks.
EffectParams Neutral() {
    EffectParams p;
    p[kRadius] = 20;
    p[kShadowIntensity] = 50;
    p[kInclination] = 50;
    p[kSmoothness] = 20;
    p[kRefraction] = 50;
    p[kBackgroundBlur] = 50;
    p[kLightDarkBalance] = 50;
    p[kNoise] = 10;
    p[kBackgroundHue] = p[kBackgroundSaturation] = p[kBackgroundBrightness] = 50;
    p[kTextureScaling] = p[kTextureRotation] = 50;
    p[kLightAngle] = LightAngleValue(25, 25);
    return p;
}

TEST(ReferenceSetup, LightAngleOfPadPositions) {
    struct Case {
        int x, y;
        double angle;
    } cases[] = {
        {25, 50, kBase}, {25, 25, kBase}, {50, 25, kBase + kPi / 2}, {25, 0, kBase + kPi}, {0, 0, kBase - 3 * kPi / 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(RefLightAngle(LightAngleValue(c.x, c.y)), c.angle, 1e-12) << c.x << "," << c.y;
    // The neutral angle is also pinned as an exact double, so any change in how it is computed
    // shows here, not only a change larger than 1e-12.
    EXPECT_EQ(RefLightAngle(LightAngleValue(25, 25)), 3.3772121026090276);
}

// At scale 1 the expected radii follow slider / 2 + 2 (20 gives 12, 100 gives 52); slider 100 at
// scale 4 gives 208, four times 52, while slider 0 at scale 0.3 still expects 2.
TEST(ReferenceSetup, RadiusFromSliderAndScale) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    struct Case {
        int slider;
        float scale;
        int R;
    } cases[] = {{0, 1.0f, 2}, {20, 1.0f, 12}, {50, 1.0f, 27}, {100, 1.0f, 52}, {0, 0.3f, 2}, {100, 4.0f, 208}};
    for (const Case& c : cases) {
        p[kRadius] = c.slider;
        in.scale = c.scale;
        EXPECT_EQ(RefComputeSetup(p, in).kernel.radius, c.R) << c.slider << " @" << c.scale;
    }
}

// With the dialog open, every 50 slider steps change the step by a factor of 4: 100 gives 16384,
// 50 gives 65536 and 0 gives 262144.
TEST(ReferenceSetup, TextureStep) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    in.dialogOpen = true;
    p[kTextureScaling] = 100;
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, 16384);
    p[kTextureScaling] = 0;
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, 262144);
    p[kTextureScaling] = 50;
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, 65536);
    // The final render divides the base by the scale in single precision; virtual surfaces ignore the scale.
    in.dialogOpen = false;
    in.scale = 3.0f;
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, int(65536.0f / 3.0f));
    // 65536 / 3 is 21845.33 in single precision; the step keeps the truncated 21845.
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, 21845);
    in.surfaceVirtual = true;
    EXPECT_EQ(RefComputeSetup(p, in).textureStep, 65536);
}

TEST(ReferenceSetup, BrightnessTable) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    RefSetup s = RefComputeSetup(p, in);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(s.brightness[i], i) << i;  // 50: identity
    p[kBackgroundBrightness] = 100;
    s = RefComputeSetup(p, in);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(s.brightness[i], 255) << i;  // exponent 0, 0^0 = 1
    p[kBackgroundBrightness] = 0;
    s = RefComputeSetup(p, in);  // exponent 4
    EXPECT_EQ(s.brightness[0], 0);
    // At exponent 4, 128 maps to (128/255)^4 * 255, about 16.2, which truncates to 16; 0 and 255
    // stay fixed and mid values darken.
    EXPECT_EQ(s.brightness[128], int(std::pow(128 / 255.0, 4.0) * 255));
    EXPECT_EQ(s.brightness[255], 255);
    EXPECT_LT(s.brightness[200], 200);
}

// Shadow strength at intensity 100 runs from 5000/3 at inclination 0 to 5000 at 100; the balance
// factor doubles from 8192 at 50 to 16384 at 80 and halves to 4096 at 20.
TEST(ReferenceSetup, ShadowStrengthBalanceNoise) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    p[kShadowIntensity] = 100;
    p[kInclination] = 0;
    EXPECT_NEAR(RefComputeSetup(p, in).shadowStrength, 5000.0 / 3, 1e-9);  // one third at inclination 0
    p[kInclination] = 100;
    EXPECT_NEAR(RefComputeSetup(p, in).shadowStrength, 5000.0, 1e-9);
    p[kLightDarkBalance] = 50;
    EXPECT_EQ(RefComputeSetup(p, in).balanceFactor, 8192);
    p[kLightDarkBalance] = 80;
    EXPECT_EQ(RefComputeSetup(p, in).balanceFactor, 16384);
    p[kLightDarkBalance] = 20;
    EXPECT_EQ(RefComputeSetup(p, in).balanceFactor, 4096);
    // Noise is not linear in its slider: 25 gives 25 but 100 gives 200.
    p[kNoise] = 0;
    EXPECT_EQ(RefComputeSetup(p, in).noiseAmplitude, 0);
    p[kNoise] = 100;
    EXPECT_EQ(RefComputeSetup(p, in).noiseAmplitude, 200);
    p[kNoise] = 25;
    EXPECT_EQ(RefComputeSetup(p, in).noiseAmplitude, 25);
    // The cutoff threshold is ten times the level: 37 gives 370.
    p[kCutoffLevel] = 37;
    EXPECT_EQ(RefComputeSetup(p, in).cutoffThreshold, 370);
}

// Cosine and sine are scaled to 1024: slider 50 means no rotation, and 0 and 100 mean a quarter
// turn in either direction.
TEST(ReferenceSetup, RotationCosineAndSine) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    struct Case {
        int slider, c, s;
    } cases[] = {{50, 1024, 0}, {0, 0, -1024}, {100, 0, 1024}};
    for (const Case& c : cases) {
        p[kTextureRotation] = c.slider;
        RefSetup s = RefComputeSetup(p, in);
        EXPECT_EQ(s.rotationCos, c.c) << c.slider;
        EXPECT_EQ(s.rotationSin, c.s) << c.slider;
    }
}

TEST(ReferenceSetup, CutoffColourAndTransparency) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    p[kCutoffColor] = CutoffColorValue(225, 217, 202, 2);
    RefSetup s = RefComputeSetup(p, in);
    EXPECT_EQ(s.cutoff[0], 225);
    EXPECT_EQ(s.cutoff[1], 217);
    EXPECT_EQ(s.cutoff[2], 202);
    // Mode 2 keeps the stored colour and is not transparent.
    EXPECT_FALSE(s.transparentCutoff);
    // Mode 3 on 3 planes keeps the stored colour; on 4 planes the colour becomes grey.
    p[kCutoffColor] = CutoffColorValue(10, 20, 30, 3);
    s = RefComputeSetup(p, in);
    EXPECT_TRUE(s.transparentCutoff);
    EXPECT_EQ(s.cutoff[0], 10);
    EXPECT_EQ(s.cutoff[2], 30);
    in.bytesPerPixel = 4;
    s = RefComputeSetup(p, in);
    EXPECT_EQ(s.cutoff[0], 128);
    EXPECT_EQ(s.cutoff[1], 128);
    EXPECT_EQ(s.cutoff[2], 128);
}

// The expected factors grow with the cube of the slider: 50 gives -10000 * 0.5^3 = -1250; at scale
// 2.5, slider 100 gives -25000, which is linear in the scale.
TEST(ReferenceSetup, RefractionFactor) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    p[kRefraction] = 0;
    EXPECT_EQ(RefComputeSetup(p, in).refraction, 0);
    p[kRefraction] = 100;
    EXPECT_EQ(RefComputeSetup(p, in).refraction, -10000);
    p[kRefraction] = 50;
    EXPECT_EQ(RefComputeSetup(p, in).refraction, -1250);
    in.scale = 2.5f;
    p[kRefraction] = 100;
    EXPECT_EQ(RefComputeSetup(p, in).refraction, -25000);
}

TEST(ReferenceSetup, BlurSigmasGrowWithTheScale) {
    EffectParams p = Neutral();
    RefSetupInputs in;
    RefSetup a = RefComputeSetup(p, in);
    // Sigma1 for the neutral setup at scale 1 is pinned to about 38.95.
    EXPECT_NEAR(a.sigma1, 38.95, 0.005);
    in.scale = 2.0f;
    RefSetup b = RefComputeSetup(p, in);
    EXPECT_DOUBLE_EQ(b.sigma1, a.sigma1 * 2);
    EXPECT_DOUBLE_EQ(b.sigma2, a.sigma2 * 2);
    // The keys cover the id as an unsigned number.
    in.patternId = 0x80000000u;
    // An id with only its top bit set must raise key1 by more than 20000 over the neutral run.
    EXPECT_GT(RefComputeSetup(p, in).key1, a.key1 + 20000);
}

}  // namespace
}  // namespace reference
}  // namespace velquor
