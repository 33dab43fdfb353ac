// The literal per-pixel shader (see literal_shader.h): what one call does for one pixel in one pass.
#include "tests/engine/literal_shader.h"

#include <new>

#include <cstdlib>

#include "base/colour_hsv.h"
#include "engine/dialog_mode.h"
#include "engine/texture_mapping.h"
#include "base/truncate.h"
#include "textures/texture_slot.h"

namespace velquor {

LiteralShader::LiteralShader(RenderEngine& engine)
    : image_(engine.image_),
      setup_(engine.setup_),
      backgroundBlur_(engine.backgroundBlur_),
      reliefBlur_(engine.reliefBlur_),
      planes_(engine.planes_),
      random_(engine.random_),
      meanShade_(engine.meanShade_),
      refraction_(engine.refraction_),
      effectOff_(engine.effectOff_),
      params(engine.params),
      surfaceSlot(engine.surfaceSlot),
      backgroundSlot(engine.backgroundSlot),
      viewerSlot(engine.viewerSlot) {}

void LiteralShader::Use(RenderEngine& engine, bool on) {
    engine.literalShader_ = on ? &LiteralShader::ShadeRows : nullptr;
}

void LiteralShader::ShadeRows(RenderEngine& engine, int pass, int y0, int y1) {
    // The blur halves as written per pixel keep each half's result in transposed planes of their own.
    if (!engine.planes_.allocateTransposed()) throw std::bad_alloc();
    LiteralShader shader(engine);
    const int W = engine.image_.width;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < W; ++x) shader.shadePixel(pass, y, x);
}

void LiteralShader::shadePixel(int pass, int y, int x) {
    const DialogMode mode = CurrentDialogMode();
    if (mode == DialogMode::Viewer) return;
    const WorkingImage& im = image_;
    const int W = im.width, H = im.height;
    const size_t n = size_t(y) * size_t(W) + size_t(x);
    const uint8_t* src = im.source + size_t(y) * size_t(im.rowStride) + size_t(x) * size_t(im.bytesPerPixel);
    uint8_t* dst = im.destination + y * im.destinationStride + size_t(x) * size_t(im.bytesPerPixel);

    if (mode == DialogMode::Editor) {
        if (pass != 0) return;
        const TexelRgb t = viewerSlot ? viewerSlot->sample(y * 64, x * 64)
                                      : TexelRgb{kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue};
        dst[0] = t.r;
        dst[1] = t.g;
        dst[2] = t.b;
        if (im.bytesPerPixel == 4) dst[3] = 255;
        setup_.texturePicture = true;
        return;
    }

    if (pass == 0) {
        const int r = src[0], g = src[1], b = src[2];
        if (effectOff_) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            if (im.bytesPerPixel == 4) dst[3] = src[3];
            return;
        }
        int h = r + g + b + 128;
        if (!backgroundBlur_.valid) {
            const int Wp = backgroundSlot ? backgroundSlot->width : 0;
            const int Hp = backgroundSlot ? backgroundSlot->height : 0;
            const int sy = int(int64_t(y) * Hp * 64 / H);
            const int sx = int(int64_t(x) * Wp * 64 / W);
            const TexelRgb t = backgroundSlot ? backgroundSlot->sample(sy, sx)
                                              : TexelRgb{kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue};
            const Hsv hsv = rgbToHsv(t.r, t.g, t.b);
            const int value = setup_.brightness[hsv.value];
            const int hue = hsv.hue + (params[kBackgroundHue] - 50) * 1536 / 100;
            const int saturation = params[kBackgroundSaturation] * hsv.saturation / 50;
            const Rgb out = hsvToRgb(hue, saturation, value);
            planes_.background[n * 3] = uint8_t(out.r);
            planes_.background[n * 3 + 1] = uint8_t(out.g);
            planes_.background[n * 3 + 2] = uint8_t(out.b);
        }
        if (reliefBlur_.valid) return;
        const int intensity = params[kTextureIntensity];
        if (intensity != 0) {
            uint8_t t[3];
            textureSample(y, x, t);
            const int T = t[0] + t[1] + t[2];
            const bool cavity = params[kCavity] != 0;
            if (intensity == 100) {
                h = cavity ? 765 - T : T;
            } else {
                const int d = T - setup_.textureMean;
                h = cavity ? h - intensity * d / 100 : h + intensity * d / 100;
            }
        }
        if (setup_.noiseAmplitude != 0) {
            const int q = random_.next();
            h += int(int64_t(q) * setup_.noiseAmplitude / 32000);
        }
        h = h < 0 ? 0 : (h > 1023 ? 1023 : h);
        planes_.height[n] = int16_t(h * 4);
        return;
    }

    if (effectOff_ || pass > 4) return;

    if (pass == 1) {
        blurFirstHalfBackground(y, x);
        if (reliefBlur_.valid) return;
        double shade;
        int gu, gv;
        analyseRelief(y, x, shade, gu, gv);
        setup_.shadeSum = setup_.shadeSum + shade * setup_.shadowStrength;
        planes_.shade[n] = TruncToInt32(shade * setup_.shadowStrength);
        planes_.gu[n] = int16_t(gu);
        planes_.gv[n] = int16_t(gv);
        return;
    }
    if (pass == 2) {
        blurSecondHalfBackground(y, x);
        blurFirstHalfRelief(y, x);
        return;
    }
    if (pass == 3) {
        backgroundBlur_.valid = true;
        blurSecondHalfRelief(y, x);
        return;
    }

    // Pass 4: composition.
    reliefBlur_.valid = true;
    if (meanShade_ < 0) meanShade_ = TruncToInt32(setup_.shadeSum / W / H);
    const int F = refraction_;
    const int64_t shade = planes_.shade[n];
    const int gu = planes_.gu[n], gv = planes_.gv[n];
    const int64_t d = shade - meanShade_;
    const int64_t D = d < 0 ? d * setup_.balanceFactor / 8192 : d * 8192 / setup_.balanceFactor;
    uint8_t bg[3];
    displacedSample(y, x, int(int64_t(F) * gv / 100), int(int64_t(F) * gu / 100), bg);
    int64_t o = 1275 - D;
    o = o < 0 ? 0 : (o > 2550 ? 2550 : o);
    int c[3];
    for (int k = 0; k < 3; ++k) {
        const int64_t v = bg[k];
        int64_t out;
        if (o < 1275)
            out = (10 * v * o / 1275) / 10;
        else
            out = (2550 - (2550 - 10 * v) * (2550 - o) / 1275) / 10;
        c[k] = out > 255 ? 255 : int(out);
    }
    int e = (4096 - planes_.height[n]) / 5;
    if (params[kFineCutoff] == 0) e += std::abs(gu) + std::abs(gv);
    int I = 1000;
    if (e < setup_.cutoffThreshold) {
        I = (e - setup_.cutoffThreshold) * 4 + 1000;
        if (I < 0) I = 0;
    }
    for (int k = 0; k < 3; ++k) {
        int v = (I * c[k] + setup_.cutoffColour[k] * (1000 - I)) / 1000;
        c[k] = v < 0 ? 0 : (v > 255 ? 255 : v);
    }
    if (im.mask) {
        const int K = im.mask[size_t(y) * size_t(im.maskRowStride) + size_t(x)];
        for (int k = 0; k < 3; ++k) c[k] = (K * c[k] + src[k] * (255 - K)) / 255;
        I = ((I - 1000) * K + 255000) / 255;
    }
    dst[0] = uint8_t(c[0]);
    dst[1] = uint8_t(c[1]);
    dst[2] = uint8_t(c[2]);
    if (im.bytesPerPixel == 4) {
        int a = src[3];
        if (setup_.transparentCutoff) {
            a = a * I / 1000;
            a = a < 0 ? 0 : (a > 255 ? 255 : a);
        }
        dst[3] = uint8_t(a);
    }
}

}  // namespace velquor
