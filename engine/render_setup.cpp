#include "engine/render_setup.h"

#include "base/stable_math.h"
#include "base/truncate.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
constexpr double kPi = 3.141592653589793;
}

int RotationCos(int p18) { return int(StableCos((p18 - 50) * 0.02 * kPi / 2) * 1024); }
int RotationSin(int p18) { return int(StableSin((p18 - 50) * 0.02 * kPi / 2) * 1024); }

double LightAngle(int32_t p20) {
    const int X = (LightAngleX(p20) - 25) * 25;
    const int Y = (LightAngleY(p20) - 25) * 25;
    return StableAtan2(X, Y) + 3.3772121026090276;
}

double ShadowStrength(int p1, int p3) {
    const double c = p3 * 0.01;
    const double i = p1 * 0.01;
    return i * i * 5000 * (c + (1 - c) / 3);
}

int BalanceFactor(int p12) { return int(StablePow(2.0, (p12 - 50) * (1.0 / 30)) * 8192); }

int NoiseAmplitude(int p13) { return int(StablePow(p13 * 0.01, 1.5) * 200); }

int ReliefRadius(int p0, float scale) {
    const int r = int((p0 + 4) * double(scale) * 0.5);
    return r < 2 ? 2 : r;
}

void BrightnessTable(int p16, uint8_t table[256]) {
    const double t = (100 - p16) * 0.02;
    const double e = t <= 1 ? t : t * t;
    // Settings above 100 (possible in damaged records) give a negative exponent and 0^e = infinity for entry 0: the
    // conversion then yields INT32_MIN as the processor's does, and the byte keeps its low bits.
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(TruncToInt32(StablePow(i / 255.0, e) * 255));
}

double TextureScaleFactor(int p17) { return StablePow(2.0, 2 * (p17 - 50) * 0.02); }

int TextureStep(int p17, float scale, bool dialogOpen, bool virtualTexture) {
    const double s = TextureScaleFactor(p17);
    if (virtualTexture) return int(65536 / s);
    const int base = dialogOpen ? 65536 : int(65536.0f / scale);
    return int(base / s);
}

double BackgroundSigma(int p11, float scale) {
    return StablePow((p11 + 0.1) * 0.0125, 1.4) * double(scale) * 75;
}

double ReliefSigma(int p4, float scale) { return StablePow((p4 + 0.1) * 0.0125, 1.4) * double(scale) * 40; }

namespace {
BlurCacheKey& AddTexture(BlurCacheKey& key, const TextureSlot* slot) {
    if (!slot) return key.add(0).add(0).add(0).add(0);
    return key.add(slot->textureId()).add(slot->width).add(slot->height).add(slot->hasPixels() ? 1 : 0);
}
}  // namespace

BlurCacheKey BackgroundKey(const EffectParams& p, const TextureSlot* pattern) {
    BlurCacheKey key;
    key.add(p[kBackgroundSaturation]).add(p[kBackgroundHue]).add(p[kBackgroundBrightness]);
    return AddTexture(key, pattern);
}

BlurCacheKey ReliefKey(const EffectParams& p, const TextureSlot* surface, const RenderSetup& setup, int reliefRadius) {
    BlurCacheKey key;
    key.add(p[kTextureIntensity]).add(p[kCavity]).add(p[kRadius]).add(p[kInclination]).add(p[kShadowIntensity]);
    key.add(p[kNoise]).add(p[kTextureRotation]).add(p[kTextureScaling]).add(setup.lightAngle);
    key.add(setup.textureMean).add(setup.textureStep).add(reliefRadius);
    return AddTexture(key, surface);
}

int RefractionFactor(int p10, float scale) {
    const double t = -p10 * 0.01;
    const float scaled = scale * 10000.0f;
    return int(double(scaled) * (t * t * t));
}

}  // namespace velquor
