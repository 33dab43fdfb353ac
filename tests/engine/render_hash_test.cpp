// Fixed renders whose bytes must be the same in every build: the hashes were computed by the native build, and the
// Windows test program checks them under Wine.
#include <gtest/gtest.h>

#include "tests/engine/render_fixture.h"

namespace velquor::test {
namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

EffectParams Settings(int which) {
    EffectParams p = DefaultEffect();
    switch (which) {
        case 1:  // heavy relief, texture alone, cavity, transparent cutoff, fine cutoff
            p[kRadius] = 100;
            p[kShadowIntensity] = 100;
            p[kInclination] = 100;
            p[kTextureIntensity] = 100;
            p[kCavity] = kToggleOn;
            p[kTextureScaling] = 0;
            p[kTextureRotation] = 13;
            p[kCutoffColor] = CutoffColorValue(10, 20, 30, 3);
            p[kFineCutoff] = kToggleOn;
            p[kLightAngle] = LightAngleValue(50, 3);
            break;
        case 2:  // colour correction extremes and strong balance
            p[kBackgroundHue] = 0;
            p[kBackgroundSaturation] = 100;
            p[kBackgroundBrightness] = 0;
            p[kBackgroundBlur] = 100;
            p[kLightDarkBalance] = 100;
            p[kSmoothness] = 100;
            p[kNoise] = 100;
            p[kRefraction] = 100;
            break;
        default:
            break;
    }
    return p;
}

TEST(RenderHash, SameBytesInEveryBuild) {
    struct Case {
        int settings, W, H, bpp;
        bool mask, preview;
        float scale;
        uint64_t hash;
    } cases[] = {
        {0, 83, 61, 3, false, false, 1.0f, 14530538256573111141ull},
        {1, 77, 52, 4, true, false, 2.75f, 9726769048687637236ull},
        {2, 64, 90, 3, true, false, 1.5f, 4417313459830667591ull},
        {1, 70, 45, 4, false, true, 1.0f, 10636537582776019106ull},
        {2, 51, 66, 3, true, true, 1.0f, 1105910223891379862ull},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        if (c.preview) {
            PreviewRun run(c.W, c.H, c.bpp, c.mask, 5);
            run.setParams(Settings(c.settings));
            run.renderPreview(false);
            out = run.image();
        } else {
            RenderRun run(c.W, c.H, c.bpp, c.mask, 5);
            run.setParams(Settings(c.settings));
            run.renderFinal(c.scale, false, 2);
            out = run.output;
        }
        EXPECT_EQ(Fnv1a(out), c.hash) << "settings " << c.settings << " " << c.W << "x" << c.H;
    }
}

}  // namespace
}  // namespace velquor::test
