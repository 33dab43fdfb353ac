// Whole renders of the reference with special settings whose outcome is known in advance.
#include <gtest/gtest.h>

#include <vector>

#include "engine/effect_params.h"
#include "tests/reference/reference_fixture.h"
#include "tests/reference/reference_render.h"
#include "textures/texture_library.h"

namespace velquor {
namespace reference {
namespace {

EffectParams Plain() {
    EffectParams p;
    p[kRadius] = 20;
    p[kShadowIntensity] = 50;
    p[kPreview] = kToggleOn;
    p[kInclination] = 50;
    p[kSmoothness] = 20;
    p[kRefraction] = 50;
    p[kBackgroundBlur] = 50;
    p[kLightDarkBalance] = 50;
    p[kNoise] = 0;
    p[kBackgroundHue] = p[kBackgroundSaturation] = p[kBackgroundBrightness] = 50;
    p[kTextureScaling] = p[kTextureRotation] = 50;
    p[kLightAngle] = LightAngleValue(10, 40);
    p[kCutoffColor] = CutoffColorValue(225, 217, 202, 2);
    return p;
}

class ReferenceRenderTest : public ::testing::Test {
protected:
    void SetUp() override { library = MakeTestLibrary(); }

    // Renders `image` (final path unless dialogOpen) and returns the destination.
    std::vector<uint8_t> Render(const EffectParams& p, TestImage& image, bool dialogOpen = false, float scale = 1.0f) {
        std::vector<uint8_t> out(image.pixels.size(), 0x5A);
        TestHost host(image, out);
        RefImage ri;
        ri.source = image.pixels.data();
        ri.destination = out.data();
        ri.mask = image.mask.empty() ? nullptr : image.mask.data();
        ri.bytesPerPixel = image.planes;
        ri.width = image.width;
        ri.height = image.height;
        ri.rowStride = image.rowStride;
        ri.maskRowStride = image.maskRowStride;
        renderer.reset(new ReferenceRender(*library));
        renderer->render(p, ri, dialogOpen, scale);
        return out;
    }

    const uint8_t* Pixel(const std::vector<uint8_t>& buf, const TestImage& img, int y, int x) {
        return &buf[size_t(y) * img.rowStride + size_t(x) * img.planes];
    }

    std::unique_ptr<TextureLibrary> library;
    std::unique_ptr<ReferenceRender> renderer;
};

TEST_F(ReferenceRenderTest, UniformImageKeepsTheBackgroundColour) {
    // No texture, no noise, no blur of the pattern ("default raw", 128 64 64): zero gradients, equal shade, D = 0.
    EffectParams p = Plain();
    p[kBackgroundBlur] = 0;
    p[kRefraction] = 100;
    TestImage img = MakeTestImage(12, 9, 3, Content::Uniform, 1, false);
    std::vector<uint8_t> out = Render(p, img);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* px = Pixel(out, img, y, x);
            ASSERT_EQ(px[0], 128) << y << "," << x;
            ASSERT_EQ(px[1], 64);
            ASSERT_EQ(px[2], 64);
            ASSERT_EQ(renderer->relief().at(y, x, 1), 0);
            ASSERT_EQ(renderer->relief().at(y, x, 2), 0);
        }
    EXPECT_EQ(renderer->heights().at(4, 4, 0), (600 + 128) * 4);
}

TEST_F(ReferenceRenderTest, CutoffLevels) {
    // Uniform 200: height 2912, e = 236. A threshold of 0 never cuts; 100 replaces every pixel (e <= 750).
    EffectParams p = Plain();
    p[kBackgroundBlur] = 0;
    TestImage img = MakeTestImage(8, 6, 3, Content::Uniform, 1, false);
    p[kCutoffLevel] = 0;
    std::vector<uint8_t> uncut = Render(p, img);
    EXPECT_EQ(Pixel(uncut, img, 3, 3)[0], 128);
    p[kCutoffLevel] = 100;
    std::vector<uint8_t> cut = Render(p, img);
    EXPECT_EQ(Pixel(cut, img, 3, 3)[0], 225);
    EXPECT_EQ(Pixel(cut, img, 3, 3)[1], 217);
    EXPECT_EQ(Pixel(cut, img, 3, 3)[2], 202);
    // Threshold 30: e = 236 < 300, I = (236 - 300) * 4 + 1000 = 744.
    p[kCutoffLevel] = 30;
    std::vector<uint8_t> partly = Render(p, img);
    EXPECT_EQ(Pixel(partly, img, 3, 3)[0], (744 * 128 + 225 * 256) / 1000);
}

TEST_F(ReferenceRenderTest, TransparentCutoffFadesTheTransparency) {
    EffectParams p = Plain();
    p[kBackgroundBlur] = 0;
    p[kCutoffLevel] = 30;  // I = 744 as above
    p[kCutoffColor] = CutoffColorValue(1, 2, 3, 3);
    TestImage img = MakeTestImage(8, 6, 4, Content::Uniform, 1, false);
    std::vector<uint8_t> out = Render(p, img);
    EXPECT_EQ(Pixel(out, img, 2, 2)[3], 255 * 744 / 1000);
    EXPECT_EQ(Pixel(out, img, 2, 2)[0], (744 * 128 + 128 * 256) / 1000);  // grey cutoff with 4 planes
    // Other modes copy the transparency.
    p[kCutoffColor] = CutoffColorValue(1, 2, 3, 1);
    out = Render(p, img);
    EXPECT_EQ(Pixel(out, img, 2, 2)[3], 255);
    // 3 planes with mode 3: the stored colour.
    p[kCutoffColor] = CutoffColorValue(1, 2, 3, 3);
    TestImage rgb = MakeTestImage(8, 6, 3, Content::Uniform, 1, false);
    out = Render(p, rgb);
    EXPECT_EQ(Pixel(out, rgb, 2, 2)[0], (744 * 128 + 1 * 256) / 1000);
}

TEST_F(ReferenceRenderTest, MaskZeroKeepsTheSourcePixel) {
    EffectParams p = Plain();
    p[kNoise] = 60;
    p[kCutoffLevel] = 50;
    p[kCutoffColor] = CutoffColorValue(9, 9, 9, 3);
    TestImage img = MakeTestImage(16, 10, 4, Content::Noise, 7, true);
    std::vector<uint8_t> out = Render(p, img);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width / 4; ++x)  // the fixture's mask is 0 in the left quarter
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(Pixel(out, img, y, x)[k], Pixel(img.pixels, img, y, x)[k]) << y << "," << x << "," << k;
}

TEST_F(ReferenceRenderTest, PreviewToggleOffShowsTheSource) {
    EffectParams p = Plain();
    p[kPreview] = kToggleOff;
    TestImage img = MakeTestImage(9, 7, 4, Content::Gradient, 3, false);
    std::vector<uint8_t> preview = Render(p, img, true);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(Pixel(preview, img, y, x)[k], Pixel(img.pixels, img, y, x)[k]);
    // The final render ignores the toggle.
    p[kPreview] = kToggleOn;
    std::vector<uint8_t> on = Render(p, img);
    p[kPreview] = kToggleOff;
    EXPECT_EQ(Render(p, img), on);
}

TEST_F(ReferenceRenderTest, FullTextureIntensityIgnoresTheImage) {
    // textureIntensity = 100, cavity off: the height is the texture brightness alone ("default raw": 128 + 64 + 64).
    EffectParams p = Plain();
    p[kTextureIntensity] = 100;
    TestImage img = MakeTestImage(9, 7, 3, Content::Noise, 3, false);
    Render(p, img);
    EXPECT_EQ(renderer->heights().at(3, 3, 0), 256 * 4);
    p[kCavity] = kToggleOn;
    Render(p, img);
    EXPECT_EQ(renderer->heights().at(3, 3, 0), (765 - 256) * 4);
    // Intensity 0: the image brightness plus 128.
    p[kTextureIntensity] = 0;
    Render(p, img);
    const uint8_t* s = Pixel(img.pixels, img, 2, 5);
    EXPECT_EQ(renderer->heights().at(2, 5, 0), (s[0] + s[1] + s[2] + 128) * 4);
}

TEST_F(ReferenceRenderTest, NoiseDrawsOncePerPixelOnlyWhenOn) {
    EffectParams p = Plain();
    TestImage img = MakeTestImage(9, 7, 3, Content::Gradient, 3, false);
    p[kNoise] = 0;
    Render(p, img);
    EXPECT_EQ(renderer->randomDraws(), 0);
    p[kNoise] = 100;
    Render(p, img);
    EXPECT_EQ(renderer->randomDraws(), 63);
    // The first pixel draws 38 from the generator seeded with 0: 38 * 200 / 32000 = 0; the second 7719 -> 48.
    const uint8_t* s = Pixel(img.pixels, img, 0, 1);
    EXPECT_EQ(renderer->heights().at(0, 1, 0), std::min(1023, s[0] + s[1] + s[2] + 128 + 48) * 4);
}

TEST_F(ReferenceRenderTest, SurfaceTextureIsTiledScaledAndCentred) {
    // A file texture at intensity 100 and scaling 50 in the preview: one texel per pixel, centred.
    const TestTextures& t = SharedTestTextures();
    EffectParams p = Plain();
    p[kTextureId] = int32_t(t.stripesId);
    p[kTextureIntensity] = 100;
    TestImage img = MakeTestImage(20, 14, 3, Content::Uniform, 3, false);
    Render(p, img, true);
    // The centre of the image samples the centre of the texture; a full texture width further is the same texel.
    const int h1 = renderer->heights().at(7, 3, 0), h2 = renderer->heights().at(7, 3 + 16, 0);
    EXPECT_EQ(h1, h2);
    EXPECT_NE(renderer->heights().at(7, 3, 0), renderer->heights().at(7, 10, 0));
}

TEST_F(ReferenceRenderTest, StrongestShadeIsKeptWhole) {
    // Shadow 100 and inclination 100 (strength 5000) on a sharp edge lit from its bright side: the shade passes
    // 32767 and is kept whole.
    EffectParams p = Plain();
    p[kRadius] = 100;
    p[kShadowIntensity] = 100;
    p[kInclination] = 100;
    p[kLightAngle] = LightAngleValue(0, 0);
    TestImage img = MakeTestImage(24, 2, 3, Content::Edge, 1, false);
    Render(p, img);
    int largest = 0;
    for (int x = 0; x < img.width; ++x) largest = std::max(largest, renderer->relief().at(0, x, 0));
    EXPECT_GT(largest, 32767);
    EXPECT_LE(largest, 8 * 5000);
}

TEST_F(ReferenceRenderTest, TinyImagesRender) {
    EffectParams p = Plain();
    p[kRefraction] = 100;
    p[kNoise] = 40;
    for (int w = 1; w <= 3; ++w)
        for (int h = 1; h <= 3; ++h) {
            TestImage img = MakeTestImage(w, h, 3, Content::Noise, uint32_t(w * 7 + h), false);
            std::vector<uint8_t> out = Render(p, img);
            EXPECT_EQ(out.size(), img.pixels.size());
        }
}

}  // namespace
}  // namespace reference
}  // namespace velquor
