/*
 * Renders the effect in five full-image passes in scan order, each pixel going through shadePixel.
 * render stores the inputs, selects the texture slots, derives the setup and two Gauss kernels,
 * and reseeds the generator. Pass 0 writes heights and background colours, or copies the source
 * when the effect is off. Pass 1 starts the background blur and analyses the relief into shade and
 * gradients, and passes 2 and 3 finish the background blur and blur the gradients through
 * transposed scratch planes. Pass 4 composes the output. Each pass reads planes that earlier
 * passes completed over the whole image, so this order is required.
 */
#include "tests/reference/reference_render.h"

#include <cstdlib>

#include "tests/reference/reference_colour.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace reference {

namespace {

// Channels 1 and 2 of the relief plane are the gradients gu and gv; the shade in channel 0 is not
// blurred.
const std::vector<int> kColourChannels = {0, 1, 2};
const std::vector<int> kGradientChannels = {1, 2};

int ClampInt(int v, int lo, int hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

bool IsVirtual(const TextureSlot& slot) {
    const uint32_t id = slot.textureId();
    // Virtual slots make the setup step the texture without the render scale.
    return id == kPlaceholderId || id == kInputImageId;
}

}  // namespace

ReferenceRender::ReferenceRender(TextureLibrary& library) : library_(library) {}
ReferenceRender::~ReferenceRender() = default;

void ReferenceRender::selectTextures() {
    // Fresh slots every render: selecting an id into an empty slot gives the first listed entry with that id, which
    // is what a run's slots hold (unless the viewer put another entry with the same id there).
    // The "Input Image" pattern is the image being rendered.
    surface_.reset(new TextureSlot(kTextureId, kTextureSelector));
    pattern_.reset(new TextureSlot(kPatternId, kPatternSelector));
    const BorrowedImage input{image_.source, image_.width, image_.height, image_.bytesPerPixel, image_.rowStride};
    surface_->selectById(library_, uint32_t(P_[kTextureId]), input);
    pattern_->selectById(library_, uint32_t(P_[kPatternId]), input);
}

void ReferenceRender::render(const EffectParams& params, const RefImage& image, bool dialogOpen, float scale) {
    P_ = params;
    image_ = image;
    dialogOpen_ = dialogOpen;
    // Dialog renders always run at scale 1.
    scale_ = dialogOpen ? 1.0f : scale;

    selectTextures();
    RefSetupInputs in;
    in.bytesPerPixel = image.bytesPerPixel;
    in.scale = scale_;
    in.dialogOpen = dialogOpen;
    in.surfaceVirtual = IsVirtual(*surface_);
    in.surfaceMeanSum = surface_->stats.meanSum();
    in.surfaceId = surface_->textureId();
    in.patternId = pattern_->textureId();
    setup_ = RefComputeSetup(P_, in);
    backgroundKernel_ = RefBuildGaussKernel(setup_.sigma1);
    reliefKernel_ = RefBuildGaussKernel(setup_.sigma2);
    // Reseeding with 0 gives every render the same noise sequence; randomDraws_ counts the draws.
    random_.seed(0);
    randomDraws_ = 0;
    shadeSum_ = 0;
    // -1 tells pass4 that the mean shade has not yet been computed.
    meanShade_ = -1;

    const int W = image.width, H = image.height;
    height_ = RefPlane(W, H, 1);
    relief_ = RefPlane(W, H, 3);
    // The scratch planes swap width and height so that the second blur half runs along image
    // columns.
    reliefScratch_ = RefPlane(H, W, 3);  // transposed: one row per image column
    background_ = RefPlane(W, H, 3);
    backgroundScratch_ = RefPlane(H, W, 3);

    for (int pass = 0; pass < 5; ++pass)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) shadePixel(pass, y, x);
}

void ReferenceRender::renderEditorPicture(const TextureSlot& viewer, const RefImage& image) {
    for (int pass = 0; pass < 5; ++pass) {
        if (pass != 0) continue;  // passes 1-4 do nothing in the Editor mode
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Coordinates are in 1/64 texel, so y * 64 steps one texel per pixel.
                const TexelRgb t = viewer.sample(y * 64, x * 64);
                uint8_t* dst = image.destination + size_t(y) * image.rowStride + size_t(x) * image.bytesPerPixel;
                dst[0] = t.r;
                dst[1] = t.g;
                dst[2] = t.b;
                if (image.bytesPerPixel == 4) dst[3] = 255;
            }
    }
}

void ReferenceRender::shadePixel(int pass, int y, int x) {
    switch (pass) {
        case 0:
            pass0(y, x);
            break;
        case 1:
            pass1(y, x);
            break;
        case 2:
            // With the effect off, pass 0 has already copied the source.
            if (effectOff()) return;
            RefBlurSecondHalf(backgroundKernel_, backgroundScratch_, kColourChannels, y, x, background_);
            RefBlurFirstHalf(reliefKernel_, relief_, kGradientChannels, y, x, reliefScratch_);
            break;
        case 3:
            if (effectOff()) return;
            RefBlurSecondHalf(reliefKernel_, reliefScratch_, kGradientChannels, y, x, relief_);
            break;
        case 4:
            pass4(y, x);
            break;
        default:
            break;
    }
}

void ReferenceRender::pass0(int y, int x) {
    const uint8_t* src = image_.source + size_t(y) * image_.rowStride + size_t(x) * image_.bytesPerPixel;
    if (effectOff()) {
        uint8_t* dst = image_.destination + size_t(y) * image_.rowStride + size_t(x) * image_.bytesPerPixel;
        for (int k = 0; k < image_.bytesPerPixel; ++k) dst[k] = src[k];
        return;
    }
    // The image brightness plus 128, from 128 to 893; e.g. uniform 200 gives 728, stored as 2912.
    int h = src[0] + src[1] + src[2] + 128;

    backgroundPixel(y, x);

    if (P_[kTextureIntensity] != 0) {
        const int T = textureBrightness(y, x);
        const bool cavity = P_[kCavity] != 0;
        if (P_[kTextureIntensity] == 100) {
            // Full intensity replaces the height with the texture brightness; cavity inverts it to
            // 765 - T.
            h = cavity ? 765 - T : T;
        } else {
            // Otherwise the texture's deviation from its mean is added in proportion, e.g.
            // intensity 50, T = 300 and mean 256 give a change of 22.
            const int d = T - setup_.textureMean;
            const int change = P_[kTextureIntensity] * d / 100;
            h = cavity ? h - change : h + change;
        }
    }
    if (setup_.noiseAmplitude != 0) {
        const int q = random_.next();
        ++randomDraws_;
        // Example: q = 7719 and amplitude 200 add 48.
        h = h + q * setup_.noiseAmplitude / 32000;
    }
    h = ClampInt(h, 0, 1023);
    // Clamped to 0 .. 1023 and then multiplied by 4, so stored heights lie in 0 .. 4092.
    height_.at(y, x, 0) = h * 4;
}

void ReferenceRender::backgroundPixel(int y, int x) {
    const long long W = image_.width, H = image_.height;
    const long long Wp = pattern_->width, Hp = pattern_->height;
    // Stretches the whole pattern over the image in 1/64 texel; long long keeps y * Hp * 64 from
    // overflowing.
    const int row = int(y * Hp * 64 / H);
    const int col = int(x * Wp * 64 / W);
    const TexelRgb t = pattern_->sample(row, col);
    const RefHsv hsv = RefRgbToHsv(t.r, t.g, t.b);
    const int value = setup_.brightness[hsv.value];
    // Parameter 50 leaves the hue and the saturation unchanged.
    const int hue = hsv.hue + (P_[kBackgroundHue] - 50) * 1536 / 100;
    const int saturation = P_[kBackgroundSaturation] * hsv.saturation / 50;
    const RefRgb out = RefHsvToRgb(hue, saturation, value);
    background_.at(y, x, 0) = out.r;
    background_.at(y, x, 1) = out.g;
    background_.at(y, x, 2) = out.b;
}

int ReferenceRender::textureBrightness(int y, int x) const {
    const TextureSlot& slot = *surface_;
    // With no texture pixels, the placeholder colour gives a constant brightness.
    if (!slot.pixels || slot.width == 0 || slot.height == 0)
        return kPlaceholderRed + kPlaceholderGreen + kPlaceholderBlue;
    const long long s = setup_.textureStep;
    const long long W = image_.width, H = image_.height;
    const long long Wt = slot.width, Ht = slot.height;
    const long long C = setup_.rotationCos, S = setup_.rotationSin;

    // With s = 65536, x advances 64 units (one texel) per pixel; Wt * 65536 / s is the texture
    // width in image pixels, and subtracting it from W centres the texture.
    long long u = s * (x - (W - Wt * 65536 / s) / 2) / 1024;
    long long v = s * (y - (H - Ht * 65536 / s) / 2) / 1024;
    // Shifting by half the texture (32 * Wt in 1/64 units) makes the 1024-based rotation turn
    // about the texture's centre.
    u = u - 32 * Wt;
    v = v - 32 * Ht;
    const long long u1 = (C * u + S * v) / 1024 + 32 * Wt;
    const long long v1 = (C * v - S * u) / 1024 + 32 * Ht;
    // Adding 1024 texture widths before the modulo keeps coordinates non-negative, so the texture
    // tiles both ways.
    const long long u2 = (u1 + 65536 * Wt) % (64 * Wt);
    const long long v2 = (v1 + 65536 * Ht) % (64 * Ht);
    const TexelRgb t = slot.sample(int(v2), int(u2));
    return t.r + t.g + t.b;
}

void ReferenceRender::pass1(int y, int x) {
    if (effectOff()) return;
    RefBlurFirstHalf(backgroundKernel_, background_, kColourChannels, y, x, backgroundScratch_);
    double shade = 0;
    int gu = 0, gv = 0;
    analyseRelief(y, x, shade, gu, gv);
    // The sum takes the unrounded product, while the stored shade is truncated.
    shadeSum_ = shadeSum_ + shade * setup_.shadowStrength;
    relief_.at(y, x, 0) = int(shade * setup_.shadowStrength);
    relief_.at(y, x, 1) = gu;
    relief_.at(y, x, 2) = gv;
}

void ReferenceRender::analyseRelief(int y, int x, double& shade, int& gu, int& gv) const {
    const int W = image_.width, H = image_.height;
    const RefReliefKernel& k = setup_.kernel;
    long long weightSum = 0, S = 0, U = 0, uSum = 0, V = 0, vSum = 0;
    for (const RefTap& tap : k.taps) {
        // Taps beyond the image borders read the nearest edge pixel.
        const int ay = ClampInt(y + tap.rowA, 0, H - 1), ax = ClampInt(x + tap.colA, 0, W - 1);
        const int by = ClampInt(y + tap.rowB, 0, H - 1), bx = ClampInt(x + tap.colB, 0, W - 1);
        const int d = height_.at(ay, ax, 0) - height_.at(by, bx, 0);
        weightSum += tap.weight;
        // The mask keeps the index inside the 16384-entry fourth-root table.
        S += (long long)tap.weight * k.fourthRoot[std::abs(d - tap.expected) & 16383];
        U += (long long)tap.uWeight * d;
        uSum += tap.uWeight;
        V += (long long)tap.vWeight * d;
        vSum += tap.vWeight;
    }
    shade = weightSum == 0 ? 0.0 : double(S) / double(weightSum);
    // Integer division truncates toward zero.
    gu = uSum == 0 ? 0 : int(U / uSum);
    gv = vSum == 0 ? 0 : int(V / vSum);
}

void ReferenceRender::pass4(int y, int x) {
    if (effectOff()) return;
    const int W = image_.width, H = image_.height;
    // 2. The mean shade, once per relief.
    if (meanShade_ < 0) meanShade_ = int(shadeSum_ / W / H);

    // 4. The relief at the pixel.
    const int shade = relief_.at(y, x, 0), gu = relief_.at(y, x, 1), gv = relief_.at(y, x, 2);

    // 5. Balance.
    const long long d = shade - meanShade_;
    const long long balance = setup_.balanceFactor;
    // At balance factor 8192 both signs pass unchanged; otherwise negative d is scaled by the
    // factor and positive d divided by it.
    const long long D = d < 0 ? d * balance / 8192 : d * 8192 / balance;

    // 6. Refraction.
    const long long F = setup_.refraction;
    int c[3];
    // The row shift comes from gv and the column shift from gu, each scaled by F / 100.
    RefDisplacedSample(background_, y, x, int(F * gv / 100), int(F * gu / 100), c);

    // 7. Shading.
    long long o = 1275 - D;
    if (o < 0) o = 0;
    if (o > 2550) o = 2550;
    for (int k = 0; k < 3; ++k) {
        long long v;
        if (o < 1275)
            v = (10 * c[k] * o / 1275) / 10;
        else
            v = (2550 - (2550 - 10 * c[k]) * (2550 - o) / 1275) / 10;
        if (v > 255) v = 255;
        c[k] = int(v);
    }

    // 8. Cutoff.
    int e = (4096 - height_.at(y, x, 0)) / 5;
    if (P_[kFineCutoff] == 0) e = e + std::abs(gu) + std::abs(gv);
    int I = 1000;
    if (e < setup_.cutoffThreshold) {
        // Each unit below the threshold removes 4 from 1000, e.g. e = 236 and threshold 300 give
        // 744.
        I = (e - setup_.cutoffThreshold) * 4 + 1000;
        if (I < 0) I = 0;
    }
    for (int k = 0; k < 3; ++k) c[k] = ClampInt((I * c[k] + setup_.cutoff[k] * (1000 - I)) / 1000, 0, 255);

    // 9. Selection.
    const uint8_t* src = image_.source + size_t(y) * image_.rowStride + size_t(x) * image_.bytesPerPixel;
    if (image_.mask) {
        const int K = image_.mask[size_t(y) * image_.maskRowStride + x];
        for (int k = 0; k < 3; ++k) c[k] = (K * c[k] + src[k] * (255 - K)) / 255;
        I = ((I - 1000) * K + 255000) / 255;
    }

    // 10, 11. Write.
    uint8_t* dst = image_.destination + size_t(y) * image_.rowStride + size_t(x) * image_.bytesPerPixel;
    for (int k = 0; k < 3; ++k) dst[k] = uint8_t(c[k]);
    if (image_.bytesPerPixel == 4) {
        int a = src[3];
        // Only the transparent cutoff mode fades the source transparency by I; every other mode
        // copies it.
        if (setup_.transparentCutoff) a = ClampInt(a * I / 1000, 0, 255);
        dst[3] = uint8_t(a);
    }
}

}  // namespace reference
}  // namespace velquor
