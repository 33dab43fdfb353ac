#include "engine/render_setup.h"

#include "base/stable_math.h"
#include "base/truncate.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
constexpr double kPi = 3.141592653589793;
}

int RotationCos(int textureRotation) { return int(StableCos((textureRotation - 50) * 0.02 * kPi / 2) * 1024); }
int RotationSin(int textureRotation) { return int(StableSin((textureRotation - 50) * 0.02 * kPi / 2) * 1024); }

double LightAngle(int32_t lightAngleParam) {
    const int X = (LightAngleX(lightAngleParam) - 25) * 25;
    const int Y = (LightAngleY(lightAngleParam) - 25) * 25;
    return StableAtan2(X, Y) + 3.3772121026090276;
}

double ShadowStrength(int shadowIntensity, int inclination) {
    const double c = inclination * 0.01;
    const double i = shadowIntensity * 0.01;
    return i * i * 5000 * (c + (1 - c) / 3);
}

int BalanceFactor(int lightDarkBalance) { return int(StablePow(2.0, (lightDarkBalance - 50) * (1.0 / 30)) * 8192); }

int NoiseAmplitude(int noise) { return int(StablePow(noise * 0.01, 1.5) * 200); }

int ReliefRadius(int radius, float scale) {
    const int r = int((radius + 4) * double(scale) * 0.5);
    return r < 2 ? 2 : r;
}

void BrightnessTable(int backgroundBrightness, uint8_t table[256]) {
    const double t = (100 - backgroundBrightness) * 0.02;
    const double e = t <= 1 ? t : t * t;
    // Settings above 100 (possible in damaged records) give a negative exponent and 0^e = infinity for entry 0: the
    // conversion then yields INT32_MIN as the processor's does, and the byte keeps its low bits.
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(TruncToInt32(StablePow(i / 255.0, e) * 255));
}

double TextureScaleFactor(int textureScaling) { return StablePow(2.0, 2 * (textureScaling - 50) * 0.02); }

int TextureStep(int textureScaling, float scale, bool dialogOpen, bool virtualTexture) {
    const double s = TextureScaleFactor(textureScaling);
    if (virtualTexture) return int(65536 / s);
    // The preview of a 600-pixel panel runs at scale 1: one texture pixel per preview pixel. A larger panel (a
    // high-DPI screen) previews at a scale above 1, and its textures step like the final render's.
    const int base = dialogOpen && scale == 1.0f ? 65536 : int(65536.0f / scale);
    return int(base / s);
}

double BackgroundSigma(int backgroundBlur, float scale) {
    return StablePow((backgroundBlur + 0.1) * 0.0125, 1.4) * double(scale) * 75;
}

double ReliefSigma(int smoothness, float scale) {
    return StablePow((smoothness + 0.1) * 0.0125, 1.4) * double(scale) * 40;
}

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

int RefractionFactor(int refraction, float scale) {
    const double t = -refraction * 0.01;
    const float scaled = scale * 10000.0f;
    return int(double(scaled) * (t * t * t));
}

}  // namespace velquor
