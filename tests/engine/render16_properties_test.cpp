// What the 16-bit final render promises beside the 8-bit one: pictures of exact 8-bit levels give the 8-bit render's
// relief, and its output with the fractions the 8-bit render truncates; a smooth 16-bit ramp renders smoothly where
// its 8-bit rounding has terraces; pixels outside the effect come back bit for bit, and samples above 32768 never
// wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/engine/render16_fixture.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"
#ifndef _WIN32
#include "cli/picture_io.h"  // the crops for the eye are written by the native tests, which link the tool's files
#endif

namespace velquor::test {
namespace {

// How far the 16-bit output lies above the 8-bit output, in 8-bit levels (a 16-bit sample v is v 255 / 32768
// levels): the largest and smallest over the colour samples where the mask is partial (0 < K < 255), over the
// other colour samples, and over the transparency samples.
struct LevelGaps {
    double colourLow = 0, colourHigh = 0, partialLow = 0, partialHigh = 0, alphaLow = 0, alphaHigh = 0;
    size_t aboveOneLevel = 0, samples = 0;  // samples whose reduction to 8 bits differs from the 8-bit output by 2+
};

LevelGaps MeasureGaps(const Render16Run& run) {
    LevelGaps g;
    for (size_t i = 0; i < run.output.size(); ++i) {
        const size_t pixel = i / size_t(run.channels);
        const int K = run.mask.empty() ? 255 : run.mask[pixel];
        const double gap = double(run.output16[i]) * 255.0 / kHostSample16Max - run.output[i];
        const bool alpha = run.channels == 4 && i % 4 == 3;
        double& low = alpha ? g.alphaLow : (K > 0 && K < 255) ? g.partialLow : g.colourLow;
        double& high = alpha ? g.alphaHigh : (K > 0 && K < 255) ? g.partialHigh : g.colourHigh;
        low = std::min(low, gap);
        high = std::max(high, gap);
        g.aboveOneLevel += std::abs(int(Sample8FromHost16(run.output16[i])) - int(run.output[i])) > 1;
        ++g.samples;
    }
    return g;
}

// The 8-bit composition truncates: after the shading, after the fade to the cutoff colour, after the mask's blend
// and after scaling the transparency, each time losing less than a level (the later steps scale what the earlier
// ones lost by weights up to 1); only the light side of the shading first rounds what it subtracts down to a tenth
// of a level, which can put it up to 0.1 level above the exact value. The 16-bit composition keeps the fractions
// (one rounding of 1/256 level at most per step). With the same relief, then, the 16-bit output lies above the 8-bit
// one by less than 2 levels for a colour where the mask is 0 or 255 (shading and fade), less than 3 where it is
// partial, less than 1 for the transparency (each plus the 16-bit roundings), and at most 0.1 level (and the
// roundings) below it. Rounded to 8 bits, the 16-bit output may therefore differ from the 8-bit output by 2 levels, where
// the 8-bit render lost most to its truncations: the tests check the bounds above and report how often that happens.
TEST(Render16Properties, ExactLevelsGiveTheEightBitReliefAndOutput) {
    struct Case {
        int W, H, channels;
        bool mask, inputImage;  // inputImage: the surface texture is the "Input Image" pattern
        float scale;
        bool transparent;  // the cutoff fades to transparency
    } cases[] = {
        {71, 53, 3, false, false, 1.0f, false},
        {64, 45, 4, true, false, 1.7f, false},
        {58, 49, 4, true, true, 1.0f, false},
        {60, 41, 4, true, false, 1.0f, true},
    };
    constexpr double kRounding = 1.0 / 128;   // the 16-bit roundings' share, with room
    constexpr double kBelow = 0.1 + kRounding;  // and the 8-bit light shading's tenth
    LevelGaps all;
    for (const Case& c : cases)
        for (const auto& [name, p] : FactoryPresetsOnFakeTextures()) {
            SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + "x" + std::to_string(c.channels) +
                         (c.inputImage ? " input image " : " ") + (c.transparent ? "transparent " : "") + name);
            Render16Run run(c.W, c.H, c.channels, c.mask, MakePicture16(Picture16::Levels, c.W, c.H, c.channels, 4));
            EffectParams q = p;
            TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
            if (c.inputImage) {
                run.engine->library = &library;
                q[kTextureId] = int32_t(kInputImageId);
                if (q[kTextureIntensity] == 0) q[kTextureIntensity] = 60;
            }
            if (c.transparent) {
                q[kCutoffColor] = CutoffColorValue(0, 0, 0, kCutoffModeTransparent);
                q[kCutoffLevel] = 45;
            }
            run.setParams(q);
            ASSERT_EQ(run.renderFinal(c.scale, false, 2), kRenderDone);
            if (c.inputImage) {
                EXPECT_EQ(run.surface.pixels, run.input.data());  // the 8-bit render borrows its own source
            }
            const std::vector<int16_t> heights8 = run.heights();
            ASSERT_EQ(run.render16(c.scale, false, 2), kRenderDone);
            EXPECT_EQ(run.heights(), heights8);
            const LevelGaps g = MeasureGaps(run);
            EXPECT_GE(g.colourLow, -kBelow);
            EXPECT_LT(g.colourHigh, 2.0 + kRounding);
            EXPECT_GE(g.partialLow, -kBelow);
            EXPECT_LT(g.partialHigh, 3.0 + kRounding);
            EXPECT_GE(g.alphaLow, -kRounding);
            EXPECT_LT(g.alphaHigh, 1.0 + kRounding);
            all.colourLow = std::min(all.colourLow, std::min(g.colourLow, g.partialLow));
            all.colourHigh = std::max(all.colourHigh, g.colourHigh);
            all.partialHigh = std::max(all.partialHigh, g.partialHigh);
            all.alphaHigh = std::max(all.alphaHigh, g.alphaHigh);
            all.aboveOneLevel += g.aboveOneLevel;
            all.samples += g.samples;
            if (c.inputImage) {
                // The 8-bit copy the slot borrowed is gone with the render, and the slot let go of it.
                EXPECT_EQ(run.surface.pixels, nullptr);
                run.engine->library = nullptr;
            }
        }
    std::printf("exact 8-bit levels, 16-bit output above the 8-bit output by at most: colour %.3f, colour under a "
                "partial mask %.3f, transparency %.3f levels, below it by at most %.3f; reduced to 8 bits, %zu of %zu "
                "samples differ by more than one level\n",
                all.colourHigh, all.partialHigh, all.alphaHigh, -all.colourLow, all.aboveOneLevel, all.samples);
}

// Samples of exact 8-bit levels have no fine part: every residual is 0, and the 16-bit analysis (which interpolates
// the fourth root only between whole differences) leaves the 8-bit render's shade and gradients exactly, for every
// factory preset (their inclinations, radii, textures and noise) at two scales.
TEST(Render16Properties, ExactLevelsLeaveTheEightBitShadeAndGradients) {
    struct Case {
        int W, H, channels;
        float scale;
    } cases[] = {{67, 45, 3, 1.0f}, {52, 58, 4, 2.2f}};
    for (const Case& c : cases)
        for (const auto& [name, p] : FactoryPresetsOnFakeTextures()) {
            SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " " + name);
            Render16Run run(c.W, c.H, c.channels, false, MakePicture16(Picture16::Levels, c.W, c.H, c.channels, 6));
            run.setParams(p);
            ASSERT_EQ(run.renderFinal(c.scale, false, 2), kRenderDone);
            const Render16Run::Relief relief8 = run.relief();
            ASSERT_EQ(run.render16(c.scale, false, 2), kRenderDone);
            EXPECT_EQ(run.residuals(), std::vector<int8_t>(size_t(c.W) * c.H, 0));
            EXPECT_TRUE(run.relief() == relief8);
        }
}

// The largest step between horizontal neighbours of a height plane, in quarter levels, and whether it never falls.
struct HeightSteps {
    int largest = 0;
    bool rising = true;
};

HeightSteps MeasureHeightSteps(const std::vector<int16_t>& heights, int W, int H) {
    HeightSteps s;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x + 1 < W; ++x) {
            const int step = heights[size_t(y) * W + x + 1] - heights[size_t(y) * W + x];
            s.largest = std::max(s.largest, step);
            s.rising = s.rising && step >= 0;
        }
    return s;
}

// A grey ramp climbing four 8-bit levels across the picture, along x or along x + y, with relief from the picture
// alone (no texture, noise or refraction; a plain background; no cutoff).
std::vector<uint16_t> GreyRamp(int W, int H, bool diagonal) {
    std::vector<uint16_t> ramp(size_t(W) * H * 3);
    const int low = HostSample16From8(100), high = HostSample16From8(104);
    const int64_t run = diagonal ? W + H - 2 : W - 1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < 3; ++k)
                ramp[(size_t(y) * W + x) * 3 + k] = uint16_t(low + (high - low) * (x + (diagonal ? y : 0)) / run);
    return ramp;
}

EffectParams RampEffect(int inclination) {
    EffectParams p = DefaultEffect();
    p[kTextureIntensity] = 0;
    p[kNoise] = 0;
    p[kRefraction] = 0;
    p[kCutoffLevel] = 0;
    if (inclination >= 0) p[kInclination] = inclination;
    return p;
}

// The largest step between neighbours (across and down) of a picture's colour samples, in 8-bit levels, away from
// the picture's edges by margin pixels (where the analysis' taps are clamped to the edge).
double LargestNeighbourStep(const std::vector<uint16_t>& px, int W, int H, double levelsPerUnit, int margin) {
    double largest = 0;
    for (int y = margin; y + 1 < H - margin; ++y)
        for (int x = margin; x + 1 < W - margin; ++x)
            for (int k = 0; k < 3; ++k) {
                const size_t i = (size_t(y) * W + x) * 3 + k;
                const double here = px[i];
                largest = std::max({largest, std::abs(double(px[i + 3]) - here) * levelsPerUnit,
                                    std::abs(double(px[i + size_t(W) * 3]) - here) * levelsPerUnit});
            }
    return largest;
}

// With VELQUOR_RAMP_PNG_DIR set, a crop of the two outputs for the eye: 240 x 48 pixels around x = 3/8 W, enlarged
// 3 times, the contrast stretched 16 times around the crop's mean so that a step of one 8-bit level shows.
void WriteRampCrops(const char* name, const std::vector<uint16_t>& out16, const std::vector<uint8_t>& out8, int W,
                    int H) {
#ifdef _WIN32
    (void)name, (void)out16, (void)out8, (void)W, (void)H;
#else
    const char* dir = std::getenv("VELQUOR_RAMP_PNG_DIR");
    if (!dir) return;
    constexpr int kW = 240, kH = 48, kZoom = 3, kContrast = 16;
    const int x0 = 3 * W / 8 - kW / 2, y0 = (H - kH) / 2;  // around the 8-bit rounding's second terrace
    double mean = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) mean += out8[(size_t(y0 + y) * W + x0 + x) * 3];
    mean /= kW * kH;
    for (int depth : {8, 16}) {
        std::vector<uint8_t> png(size_t(kW) * kZoom * kH * kZoom * 3);
        for (int y = 0; y < kH * kZoom; ++y)
            for (int x = 0; x < kW * kZoom; ++x)
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (size_t(y0 + y / kZoom) * W + x0 + x / kZoom) * 3 + k;
                    const double level = depth == 8 ? out8[i] : out16[i] * 255.0 / kHostSample16Max;
                    const double v = 128 + (level - mean) * kContrast;
                    png[(size_t(y) * kW * kZoom + x) * 3 + k] = uint8_t(std::clamp(v, 0.0, 255.0));
                }
        const std::string path = std::string(dir) + "/ramp_" + name + "_" + std::to_string(depth) + ".png";
        std::string error;
        EXPECT_TRUE(cli::WritePng(path.c_str(), png.data(), kW * kZoom, kH * kZoom, 3, kW * kZoom * 3, error, 1))
            << error;
    }
#endif
}

// Rounded to 8 bits a ramp of four levels is four terraces; at 16 bits its heights climb a quarter level at a time
// and carry the rest of the slope in their residuals. The 16-bit analysis interpolates the fourth root between whole
// differences, so that a tap's root changes by at most as much as its difference (one root unit per quarter level),
// where the truncated root jumps from 0 to 1 at the first quarter level. Between neighbouring pixels of the ramp a
// tap's difference changes by a few 1/64 quarter levels (the slope of 48 quarter levels over hundreds of pixels, and
// the fine levels' rounding), so the shade moves by a few hundredths of the 8-bit terrace's shade step, which
// darkens the output by about 8 levels at these settings: what remains are the roundings of the shade, the
// truncated gradients and the 16-bit composition, well below a level or two. The bound, 2 levels, is a quarter of
// the 8-bit terrace's step; the 8-bit render of the same ramp must exceed it (else the picture shows nothing).
TEST(Render16Properties, SmoothRampRendersSmoothly) {
    constexpr double kSmoothStep = 2.0;  // 8-bit levels
    constexpr int W = 1000, H = 64, kMargin = 12;
    struct Case {
        const char* name;
        bool diagonal;
        int inclination;  // -1: the default
    } cases[] = {{"across", false, -1}, {"diagonal", true, -1}, {"across_inclined", false, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Render16Run run(W, H, 3, false, GreyRamp(W, H, c.diagonal));
        run.background.pixels = nullptr;  // the plain placeholder colour
        const EffectParams p = RampEffect(c.inclination);
        run.setParams(p);
        ASSERT_EQ(run.renderFinal(1.0f, false, 2), kRenderDone);
        const HeightSteps heights8 = MeasureHeightSteps(run.heights(), W, H);
        const std::vector<uint16_t> output8(run.output.begin(), run.output.end());
        ASSERT_EQ(run.render16(1.0f, false, 2), kRenderDone);
        const HeightSteps heights16 = MeasureHeightSteps(run.heights(), W, H);
        if (!c.diagonal) {
            EXPECT_TRUE(heights16.rising);
            EXPECT_EQ(heights16.largest, 1);
            EXPECT_TRUE(heights8.rising);
            EXPECT_EQ(heights8.largest, 12);
        }
        const double step16 = LargestNeighbourStep(run.output16, W, H, 255.0 / kHostSample16Max, kMargin);
        const double step8 = LargestNeighbourStep(output8, W, H, 1.0, kMargin);
        EXPECT_LE(step16, kSmoothStep);
        EXPECT_GT(step8, kSmoothStep);
        std::printf("ramp of 4 levels %s (inclination %d): largest height step %d quarter levels at 16 bits, %d at "
                    "8 bits; largest output step between neighbours %.3f levels at 16 bits, %.0f at 8 bits\n",
                    c.name, p[kInclination], heights16.largest, heights8.largest, step16, step8);
        WriteRampCrops(c.name, run.output16, run.output, W, H);
    }
}

// Where the mask is 0 the source comes back bit for bit; samples above 32768 (which no editor should send) are read
// as 32768 everywhere: the picture renders exactly as its clamped copy does, and no output sample exceeds 32768.
TEST(Render16Properties, UntouchedPixelsAndSamplesAboveTheRange) {
    constexpr int W = 57, H = 43, kChannels = 4;
    std::vector<uint16_t> clamped = MakePicture16(Picture16::Noise, W, H, kChannels, 8), wild = clamped;
    for (size_t i = 0; i < wild.size(); i += 5) {
        wild[i] = uint16_t(i % 3 == 0 ? 65535 : 32769 + i % 20000);
        clamped[i] = kHostSample16Max;
    }
    for (const auto& [name, preset] : FactoryPresetsOnFakeTextures()) {
        SCOPED_TRACE(name);
        EffectParams p = preset;
        p[kCutoffColor] = CutoffColorValue(10, 200, 30, kCutoffModeTransparent);  // the effect changes transparency
        std::vector<uint16_t> outputs[2];
        for (int which = 0; which < 2; ++which) {
            Render16Run run(W, H, kChannels, true, which ? wild : clamped);
            run.setParams(p);
            ASSERT_EQ(run.render16(1.0f, false, 2), kRenderDone);
            outputs[which] = run.output16;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    for (int k = 0; k < kChannels; ++k) {
                        const size_t i = (size_t(y) * W + x) * kChannels + k;
                        ASSERT_LE(run.output16[i], kHostSample16Max) << x << "," << y;
                        if (run.mask[size_t(y) * W + x] == 0) {
                            ASSERT_EQ(run.output16[i], clamped[i]) << x << "," << y;
                        }
                    }
        }
        EXPECT_EQ(outputs[1], outputs[0]);
    }
}

}  // namespace
}  // namespace velquor::test
