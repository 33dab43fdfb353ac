// The literal per-pixel shader (see literal_shader.h): what one call does for one pixel in one pass.
#include "tests/engine/literal_shader.h"

#include <cstring>
#include <new>

#include <cstdlib>

#include "base/colour_hsv.h"
#include "base/sample_range.h"
#include "engine/dialog_mode.h"
#include "engine/texture_mapping.h"
#include "base/truncate.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
// Sample k of a 16-bit pixel at p, as the engine reads it (at most 32768).
uint16_t HostSample16At(const uint8_t* p, int k) {
    uint16_t v;
    std::memcpy(&v, p + 2 * k, 2);
    return ClampHostSample16(v);
}

// The level of a 16-bit sample (0-32768) in 1/256 of a level: k + (v - s(k)) / (s(k + 1) - s(k)) rounded, for the
// 16-bit samples s(k) = HostSample16From8(k) of levels k, k + 1 with s(k) <= v < s(k + 1).
int FineLevel(int v) {
    if (v >= HostSample16From8(255)) return 256 * 255;
    int k = 0;
    while (HostSample16From8(uint8_t(k + 1)) <= v) ++k;
    const int lo = HostSample16From8(uint8_t(k)), span = HostSample16From8(uint8_t(k + 1)) - lo;
    return 256 * k + (256 * (v - lo) + span / 2) / span;
}
}  // namespace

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

    // At 16 bits: the samples as the engine reads them (at most 32768).
    const bool deep = im.depth == 16;
    auto sample16 = [&](int k) { return int(HostSample16At(src, k)); };

    if (pass == 0) {
        if (effectOff_) {
            std::memcpy(dst, src, size_t(im.bytesPerPixel));
            return;
        }
        // Heights in units of 1 / unit of a level: whole levels at 8 bits, quarter levels at 16, where the
        // brightness is (r + g + b) 1020 / 32768 rounded to the nearest quarter.
        const int unit = deep ? 4 : 1;
        int h = src[0] + src[1] + src[2] + 128;
        if (deep) h = ((sample16(0) + sample16(1) + sample16(2)) * 1020 + 16384) / 32768 + 4 * 128;
        // At 16 bits the fine height too, in 1/64 of a quarter level: the samples' levels in 1/256 of a level,
        // linear between the samples of consecutive 8-bit levels, with the same terms and clamp.
        int fine = deep ? FineLevel(sample16(0)) + FineLevel(sample16(1)) + FineLevel(sample16(2)) + 64 * 4 * 128 : 0;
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
                h = unit * (cavity ? 765 - T : T);
                fine = 64 * h;
            } else {
                const int d = T - setup_.textureMean;
                const int term = cavity ? -(intensity * d / 100) : intensity * d / 100;
                h += unit * term;
                fine += 64 * 4 * term;
            }
        }
        if (setup_.noiseAmplitude != 0) {
            const int q = random_.next();
            const int term = int(int64_t(q) * setup_.noiseAmplitude / 32000);
            h += unit * term;
            fine += 64 * 4 * term;
        }
        h = h < 0 ? 0 : (h > 1023 * unit ? 1023 * unit : h);
        planes_.height[n] = int16_t(h * (4 / unit));
        if (deep) {
            fine = fine < 0 ? 0 : (fine > 64 * 4092 ? 64 * 4092 : fine);
            planes_.residual[n] = int8_t(fine - 64 * h);
        }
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
    int e = (4096 - planes_.height[n]) / 5;
    if (params[kFineCutoff] == 0) e += std::abs(gu) + std::abs(gv);
    int I = 1000;
    if (e < setup_.cutoffThreshold) {
        I = (e - setup_.cutoffThreshold) * 4 + 1000;
        if (I < 0) I = 0;
    }
    if (deep) {
        composeDeep(y, x, bg, int(o), I);
        return;
    }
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

// The composition at 16 bits: the 8-bit formulas' shaded value as the exact rational N / 1275 levels scaled to
// 0-32768 and rounded once; the fade to the cutoff colour (taken to 16 bits), the mask's blend and the transparency
// each rounded to nearest.
void LiteralShader::composeDeep(int y, int x, const uint8_t bg[3], int o, int weight) {
    const WorkingImage& im = image_;
    const uint8_t* src = im.source + size_t(y) * size_t(im.rowStride) + size_t(x) * size_t(im.bytesPerPixel);
    uint8_t* dst = im.destination + y * im.destinationStride + size_t(x) * size_t(im.bytesPerPixel);
    auto sample16 = [&](int k) { return int64_t(HostSample16At(src, k)); };
    int64_t I = weight;
    int64_t c[3];
    for (int k = 0; k < 3; ++k) {
        const int64_t v = bg[k];
        const int64_t N = o < 1275 ? v * o : 255 * 1275 - (255 - v) * (2550 - o);
        const int64_t shaded = (N * 32768 + 325125 / 2) / 325125;
        const int64_t cut = HostSample16From8(uint8_t(setup_.cutoffColour[k]));
        c[k] = (I * shaded + cut * (1000 - I) + 500) / 1000;
    }
    if (im.mask) {
        const int64_t K = im.mask[size_t(y) * size_t(im.maskRowStride) + size_t(x)];
        for (int k = 0; k < 3; ++k) c[k] = (K * c[k] + sample16(k) * (255 - K) + 127) / 255;
        I = ((I - 1000) * K + 255000) / 255;
    }
    for (int k = 0; k < 3; ++k) {
        const uint16_t v = uint16_t(c[k]);
        std::memcpy(dst + 2 * k, &v, 2);
    }
    if (im.channels() == 4) {
        int64_t a = sample16(3);
        if (setup_.transparentCutoff) a = (a * I + 500) / 1000;
        const uint16_t v = uint16_t(a);
        std::memcpy(dst + 6, &v, 2);
    }
}

}  // namespace velquor
