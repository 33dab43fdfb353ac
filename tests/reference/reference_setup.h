#pragma once
// The per-render values derived from the parameter slots, each computed plainly from its formula.
#include <cstdint>

#include "engine/effect_params.h"
#include "tests/reference/reference_relief_kernel.h"

namespace velquor {
namespace reference {

// What the setup needs besides the parameters.
struct RefSetupInputs {
    int bytesPerPixel = 3;
    float scale = 1.0f;
    bool dialogOpen = false;
    bool surfaceVirtual = false;  // the surface slot holds "default raw" or "Input Image"
    int surfaceMeanSum = 0;       // mean red + mean green + mean blue of the surface slot's statistics
    uint32_t surfaceId = 0;
    uint32_t patternId = 0;
};

struct RefSetup {
    int cutoff[3] = {};
    bool transparentCutoff = false;
    int rotationCos = 0, rotationSin = 0;  // 1024 = 1.0
    double lightAngle = 0;
    double shadowStrength = 0;
    int cutoffThreshold = 0;
    int balanceFactor = 0;                 // 8192 = 1.0
    int noiseAmplitude = 0;
    RefReliefKernel kernel;
    int textureMean = 0;
    int textureStep = 0;                   // 65536 = one texel per pixel
    double sigma1 = 0, key1 = 0;           // background blur
    double sigma2 = 0, key2 = 0;           // relief blur
    uint8_t brightness[256] = {};
    int refraction = 0;                    // F, the same for every pixel of a render
};

// Light angle of a pad position value (x in bits 0-6, y in bits 7-13).
double RefLightAngle(int32_t padValue);

RefSetup RefComputeSetup(const EffectParams& p, const RefSetupInputs& in);

}  // namespace reference
}  // namespace velquor
