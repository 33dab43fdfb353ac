#pragma once
// A second, deliberately literal renderer of the effect: every pixel of every pass goes through one plain shader
// function in scan order, with no caches and no shortcuts. Small images only; used to check the real engine.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effect_params.h"
#include "tests/reference/reference_crt_random.h"
#include "tests/reference/reference_gauss.h"
#include "tests/reference/reference_setup.h"

namespace velquor {

class TextureLibrary;
class TextureSlot;

namespace reference {

// The working image: interleaved bytes (R, G, B and, with 4 bytes per pixel, transparency).
struct RefImage {
    const uint8_t* source = nullptr;
    uint8_t* destination = nullptr;
    const uint8_t* mask = nullptr;  // one byte per pixel, or none
    int bytesPerPixel = 3;
    int width = 0, height = 0;
    int rowStride = 0;
    int maskRowStride = 0;
};

// The background at (y, x) displaced by (dy, dx) in 1/64 pixel, bilinear; the outermost rows and columns are never
// sampled.
void RefDisplacedSample(const RefPlane& background, int y, int x, int dy, int dx, int out[3]);

class ReferenceRender {
public:
    explicit ReferenceRender(TextureLibrary& library);
    ~ReferenceRender();

    // One whole render. dialogOpen: a preview inside the open dialog (the "Preview" toggle counts, textures step
    // at one texel per pixel); otherwise the final render at `scale`.
    void render(const EffectParams& params, const RefImage& image, bool dialogOpen, float scale);

    // The texture editor's picture (the dialog in its Editor mode): the viewer slot tiled from the top-left corner at
    // one texel per pixel, fully opaque. The effect's setup and passes do not run.
    void renderEditorPicture(const TextureSlot& viewer, const RefImage& image);

    // What the last render derived and built, for tests.
    const RefSetup& setup() const { return setup_; }
    const RefPlane& heights() const { return height_; }      // 1 channel, 0 .. 4092
    const RefPlane& relief() const { return relief_; }       // shade, gu, gv
    const RefPlane& background() const { return background_; }
    int meanShade() const { return meanShade_; }
    double shadeSum() const { return shadeSum_; }
    int randomDraws() const { return randomDraws_; }

private:
    void selectTextures();
    void shadePixel(int pass, int y, int x);
    void pass0(int y, int x);
    void pass1(int y, int x);
    void pass4(int y, int x);
    void backgroundPixel(int y, int x);
    int textureBrightness(int y, int x) const;
    void analyseRelief(int y, int x, double& shade, int& gu, int& gv) const;
    bool effectOff() const { return dialogOpen_ && P_[kPreview] == 0; }

    TextureLibrary& library_;
    std::unique_ptr<TextureSlot> surface_;
    std::unique_ptr<TextureSlot> pattern_;

    EffectParams P_;
    RefImage image_;
    bool dialogOpen_ = false;
    float scale_ = 1.0f;
    RefSetup setup_;
    RefGaussKernel backgroundKernel_;
    RefGaussKernel reliefKernel_;
    RefCrtRandom random_;
    int randomDraws_ = 0;

    RefPlane height_, relief_, reliefScratch_, background_, backgroundScratch_;
    double shadeSum_ = 0;
    int meanShade_ = -1;
};

}  // namespace reference
}  // namespace velquor
