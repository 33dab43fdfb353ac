// The row-wise passes against the literal per-pixel shader, on varied pictures and settings: every byte must agree.
#include <gtest/gtest.h>

#include "engine/row_kernels.h"
#include "tests/engine/render_fixture.h"

namespace velquor::test {
namespace {

struct Shape {
    int W, H, bpp;
    bool mask;
    float scale;
};

std::vector<uint8_t> FinalRender(const Shape& s, const EffectParams& p, bool reference, int threads) {
    RenderRun run(s.W, s.H, s.bpp, s.mask);
    run.setParams(p);
    EXPECT_EQ(run.renderFinal(s.scale, reference, threads), 0);
    return run.output;
}

TEST(RenderExactness, FinalRenderMatchesLiteralShader) {
    const Shape shapes[] = {
        {1, 1, 3, false, 1.0f},  {2, 3, 4, true, 1.0f},   {3, 2, 3, false, 1.0f}, {17, 9, 3, true, 1.0f},
        {64, 48, 4, true, 1.0f}, {61, 77, 3, false, 2.5f}, {90, 33, 4, false, 1.3f}, {40, 40, 3, true, 4.0f},
        {400, 12, 3, true, 6.0f},  // wide, flat blur kernels inside long lines
    };
    std::mt19937 rng(42);
    for (const Shape& s : shapes) {
        for (int i = 0; i < 4; ++i) {
            const EffectParams p = i == 0 ? DefaultEffect() : RandomEffect(rng);
            const std::vector<uint8_t> literal = FinalRender(s, p, true, 1);
            EXPECT_EQ(FinalRender(s, p, false, 1), literal) << s.W << "x" << s.H << " set " << i;
            EXPECT_EQ(FinalRender(s, p, false, 3), literal) << s.W << "x" << s.H << " set " << i << " threads";
        }
    }
}

TEST(RenderExactness, ShadeSumIsTheLiteralSumInScanOrder) {
    // Every bit of the sum: pixel counts below, at and beyond blocks of 256 values and pairs of them, on one thread
    // and on bands over several.
    const Shape shapes[] = {{1, 1, 3, false, 1.0f},  {3, 2, 3, false, 1.0f},   {16, 16, 3, false, 1.0f},
                            {17, 9, 4, true, 1.0f},  {61, 77, 3, false, 2.5f}, {400, 12, 3, true, 6.0f}};
    std::mt19937 rng(11);
    for (const Shape& s : shapes)
        for (int i = 0; i < 3; ++i) {
            const EffectParams p = i == 0 ? DefaultEffect() : RandomEffect(rng);
            auto shadeSum = [&](bool reference, int threads) {
                RenderRun run(s.W, s.H, s.bpp, s.mask);
                run.setParams(p);
                EXPECT_EQ(run.renderFinal(s.scale, reference, threads), 0);
                return LiteralShader::ShadeSum(*run.engine);
            };
            const double literal = shadeSum(true, 1);
            EXPECT_EQ(shadeSum(false, 1), literal) << s.W << "x" << s.H << " set " << i;
            EXPECT_EQ(shadeSum(false, 3), literal) << s.W << "x" << s.H << " set " << i << " threads";
        }
}

TEST(RenderExactness, BaselineAndWideKernelsAgree) {
    if (!ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937 rng(5);
    const Shape shapes[] = {{97, 41, 4, true, 1.0f}, {300, 20, 3, false, 5.0f}};
    for (const Shape& s : shapes)
        for (int i = 0; i < 3; ++i) {
            const EffectParams p = RandomEffect(rng);
            UseBaselineKernels(true);
            const std::vector<uint8_t> baseline = FinalRender(s, p, false, 1);
            UseBaselineKernels(false);
            EXPECT_EQ(FinalRender(s, p, false, 1), baseline) << s.W << "x" << s.H << " set " << i;
        }
}

TEST(RenderExactness, SlotsWithoutPixelsSampleThePlaceholder) {
    std::mt19937 rng(11);
    for (int i = 0; i < 3; ++i) {
        const EffectParams p = RandomEffect(rng);
        std::vector<uint8_t> out[2];
        for (int reference = 0; reference < 2; ++reference) {
            RenderRun run(23, 19, 3, true);
            run.surface.pixels = nullptr;
            run.background.pixels = nullptr;
            run.setParams(p);
            run.renderFinal(1.7f, reference == 1);
            out[reference] = run.output;
        }
        EXPECT_EQ(out[0], out[1]) << i;
    }
}

TEST(RenderExactness, LargeRadiusSkipsRingsAlike) {
    // A scale that gives more than 40 rings, so that ring skipping and multiplicities take part.
    EffectParams p = DefaultEffect();
    p[kRadius] = 100;
    const Shape s = {70, 50, 3, false, 4.2f};
    EXPECT_EQ(FinalRender(s, p, false, 2), FinalRender(s, p, true, 1));
}

TEST(RenderExactness, PreviewMatchesLiteralShaderAndCachedRerender) {
    std::mt19937 rng(7);
    for (int i = 0; i < 6; ++i) {
        const EffectParams a = RandomEffect(rng);
        EffectParams b = a;
        b[kRefraction] = int(rng() % 101);
        b[kCutoffLevel] = int(rng() % 101);
        b[kLightDarkBalance] = int(rng() % 101);

        PreviewRun literal(57, 43, i % 2 ? 4 : 3, i % 3 == 0, 3);
        literal.setParams(b);
        literal.renderPreview(true);

        // Render a, then b with the caches of a still valid.
        PreviewRun cached(57, 43, i % 2 ? 4 : 3, i % 3 == 0, 3);
        cached.setParams(a);
        cached.renderPreview(false);
        cached.setParams(b);
        cached.renderPreview(false);
        EXPECT_TRUE(cached.engine->backgroundBlur().valid);
        EXPECT_EQ(cached.image(), literal.image()) << "set " << i;
    }
}

// A white disc on black: somewhere along its rim the relief falls by 3060 across nearly every tap pair of a large
// radius, which at the strongest shadow settings gives shades above the 16-bit range.
void DrawDisc(RenderRun& run) {
    for (int y = 0; y < run.H; ++y)
        for (int x = 0; x < run.W; ++x) {
            const bool inside = (x - run.W / 2) * (x - run.W / 2) + (y - run.H / 2) * (y - run.H / 2) < 40 * 40;
            for (int k = 0; k < run.bpp; ++k) run.input[(size_t(y) * run.W + x) * run.bpp + k] = inside ? 255 : 0;
        }
}

TEST(RenderExactness, StrongestShadeIsNotClipped) {
    EffectParams p = DefaultEffect();
    p[kShadowIntensity] = 100;
    p[kInclination] = 100;
    p[kTextureIntensity] = 0;
    p[kNoise] = 0;
    p[kRadius] = 100;
    p[kSmoothness] = 0;
    RenderRun literal(120, 100, 3, false);
    DrawDisc(literal);
    literal.setParams(p);
    literal.renderFinal(1.0f, true);
    int32_t largest = 0;
    for (size_t i = 0; i < 120 * 100; ++i) largest = std::max(largest, literal.engine->planes().shade[i]);
    EXPECT_GT(largest, 32767);
    RenderRun fast(120, 100, 3, false);
    DrawDisc(fast);
    fast.setParams(p);
    fast.renderFinal(1.0f, false, 2);
    EXPECT_EQ(fast.output, literal.output);
}

}  // namespace
}  // namespace velquor::test
