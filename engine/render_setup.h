#pragma once
#include <cstdint>

#include "engine/effect_params.h"
#include "engine/gauss_blur.h"
#include "engine/relief_kernel.h"

namespace velquor {

class TextureSlot;

// Everything the shader needs that is the same for every pixel of one render, derived from the parameters by the
// setup before the first pass.
struct RenderSetup {
    int cutoffColour[3] = {0, 0, 0};
    bool transparentCutoff = false;
    int rotationCos = 1024, rotationSin = 0;  // 1024 = 1.0
    double lightAngle = 0.0;
    double shadowStrength = 0.0;
    int cutoffThreshold = 0;
    int balanceFactor = 8192;  // 8192 = 1.0
    int noiseAmplitude = 0;
    ReliefKernel kernel;
    int textureMean = 0;
    int textureStep = 65536;  // 65536 = one texel per pixel
    double shadeSum = 0.0;
    uint8_t brightness[256] = {};
    bool texturePicture = false;
};

// The per-render values that depend only on the parameters (and the working scale and width), computed exactly as
// the render setup does. Kept separate from the engine so that tests can check them one by one.
int RotationCos(int textureRotation);
int RotationSin(int textureRotation);
double LightAngle(int32_t lightAngleParam);
double ShadowStrength(int shadowIntensity, int inclination);
int BalanceFactor(int lightDarkBalance);
int NoiseAmplitude(int noise);
int ReliefRadius(int radius, float scale);
void BrightnessTable(int backgroundBrightness, uint8_t table[256]);
double TextureScaleFactor(int textureScaling);  // s = 2^(2 (textureScaling - 50) 0.02)
int TextureStep(int textureScaling, float scale, bool dialogOpen, bool virtualTexture);
double BackgroundSigma(int backgroundBlur, float scale);
double ReliefSigma(int smoothness, float scale);
// The inputs of the two cached planes besides their blur's sigma and the working size. The background: the pattern
// (id, size, pixels or placeholder) and its colour correction.
BlurCacheKey BackgroundKey(const EffectParams& p, const TextureSlot* pattern);
// The relief (heights, shades, gradients and their mean shade): the surface texture, how it is laid over the image
// (its mean, step and rotation), the noise, the shadow, and the analysis kernel (radius in pixels, inclination,
// light angle).
BlurCacheKey ReliefKey(const EffectParams& p, const TextureSlot* surface, const RenderSetup& setup, int reliefRadius);
int RefractionFactor(int refraction, float scale);

}  // namespace velquor
