// The 16-bit final render's row kernels against the literal per-pixel shader: every byte must agree, on both kernel
// builds, on one thread and on two, for every factory preset; and the images a 16-bit render refuses.
#include <gtest/gtest.h>

#include "engine/row_kernels.h"
#include "tests/engine/render16_fixture.h"

namespace velquor::test {
namespace {

struct Shape16 {
    Picture16 kind;
    int W, H, channels;
    bool mask;
    float scale;
};

const Shape16 kShapes[] = {
    {Picture16::Ramp, 67, 41, 3, false, 1.0f},  {Picture16::Ramp, 64, 48, 4, true, 1.0f},
    {Picture16::Noise, 53, 37, 3, true, 1.0f},  {Picture16::Noise, 40, 44, 4, false, 2.5f},
    {Picture16::Edges, 61, 29, 4, true, 1.0f},  {Picture16::Edges, 45, 50, 3, false, 1.0f},
    {Picture16::Levels, 3, 2, 4, true, 1.0f},   {Picture16::Levels, 1, 1, 3, false, 1.0f},
    // Wide enough for the analysis' interior spans between the border columns, in vector blocks and their tails.
    {Picture16::Ramp, 150, 36, 3, false, 1.0f}, {Picture16::Noise, 133, 34, 4, true, 1.0f},
};

std::vector<uint16_t> Render16(const Shape16& s, const EffectParams& p, bool reference, int threads) {
    Render16Run run(s.W, s.H, s.channels, s.mask, MakePicture16(s.kind, s.W, s.H, s.channels, 3));
    run.setParams(p);
    EXPECT_EQ(run.render16(s.scale, reference, threads), kRenderDone);
    return run.output16;
}

TEST(Render16Exactness, RowKernelsMatchLiteralShader) {
    ASSERT_EQ(FactoryPresetsOnFakeTextures().size(), size_t(kFactoryPresetCount));
    std::vector<bool> kernelBuilds = {true};  // baseline
    if (ProcessorHasAvx2()) kernelBuilds.push_back(false);
    for (const Shape16& s : kShapes)
        for (const auto& [name, p] : FactoryPresetsOnFakeTextures()) {
            SCOPED_TRACE(std::string(Picture16Name(s.kind)) + " " + std::to_string(s.W) + "x" + std::to_string(s.H) +
                         "x" + std::to_string(s.channels) + (s.mask ? " masked " : " ") + name);
            const std::vector<uint16_t> literal = Render16(s, p, true, 1);
            // Samples between the 8-bit levels: the render works at 16 bits, not on bytes taken to 16 bits.
            size_t between = 0;
            for (uint16_t v : literal) between += HostSample16From8(Sample8FromHost16(v)) != v;
            if (s.W * s.H > 100) {
                EXPECT_GT(between, literal.size() / 4);
            }
            for (bool baseline : kernelBuilds) {
                UseBaselineKernels(baseline);
                EXPECT_EQ(Render16(s, p, false, 1), literal) << (baseline ? "baseline" : "AVX2") << ", 1 thread";
                EXPECT_EQ(Render16(s, p, false, 2), literal) << (baseline ? "baseline" : "AVX2") << ", 2 threads";
            }
            UseBaselineKernels(false);
        }
}

TEST(Render16Exactness, RandomSettingsMatchLiteralShader) {
    std::mt19937 rng(16);
    for (const Shape16& s : kShapes)
        for (int i = 0; i < 3; ++i) {
            const EffectParams p = RandomEffect(rng);
            EXPECT_EQ(Render16(s, p, false, 2), Render16(s, p, true, 1))
                << Picture16Name(s.kind) << " " << s.W << "x" << s.H << " set " << i;
        }
}

TEST(Render16Exactness, SameOutputOnOneAndTwoThreads) {
    // Large enough for several bands of 32 rows on each thread.
    for (const auto& [name, p] : FactoryPresetsOnFakeTextures()) {
        const Shape16 s = {Picture16::Noise, 211, 150, 4, true, 1.5f};
        EXPECT_EQ(Render16(s, p, false, 2), Render16(s, p, false, 1)) << name;
    }
}

TEST(Render16Exactness, EightBitRenderBeforeLeavesNoCachedRelief) {
    // The dialog's 8-bit preview of a small picture has the final render's size and settings: its cached relief
    // and background must not stand in for the 16-bit picture's.
    const Shape16 s = {Picture16::Ramp, 90, 40, 3, true, 1.0f};
    for (const auto& [name, p] : FactoryPresetsOnFakeTextures()) {
        Render16Run run(s.W, s.H, s.channels, s.mask, MakePicture16(s.kind, s.W, s.H, s.channels, 3));
        run.setParams(p);
        ASSERT_EQ(run.renderFinal(s.scale, false, 2), kRenderDone);
        ASSERT_EQ(run.render16(s.scale, false, 2), kRenderDone);
        EXPECT_EQ(run.output16, Render16(s, p, false, 2)) << name;
    }
}

TEST(Render16Exactness, RefusesImagesThatDoNotFitTheirDepth) {
    struct Case {
        const char* what;
        int depth, sourceBytesPerPixel, destinationPlanes, offset;
    } cases[] = {
        {"depth 12", 12, 6, 3, 0},          {"depth 0", 0, 3, 3, 0},
        {"8-bit pixels at 16", 16, 3, 3, 0}, {"5-byte pixels at 16", 16, 5, 3, 0},
        {"planes differ", 16, 8, 3, 0},     {"odd address", 16, 6, 3, 1},
    };
    for (const Case& c : cases) {
        Render16Run run(8, 6, 3, false, MakePicture16(Picture16::Noise, 8, 6, 3, 1));
        run.setParams(DefaultEffect());
        RenderImage image = run.image16();
        image.depth = c.depth;
        image.source.bytesPerPixel = c.sourceBytesPerPixel;
        image.destination.planes = c.destinationPlanes;
        image.destination.pixels += c.offset;
        EXPECT_EQ(run.engine->renderFinal(image, 1.0f, nullptr), kRenderBadImage) << c.what;
        EXPECT_EQ(run.output16, std::vector<uint16_t>(run.output16.size(), 0)) << c.what << ": nothing written";
    }
}

}  // namespace
}  // namespace velquor::test
