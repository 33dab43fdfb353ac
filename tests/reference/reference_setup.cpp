/*
 * Derives every per-render constant from the parameter slots and the caller's inputs: the cutoff
 * colour and mode, the fixed-point rotation, the light angle, the shading, cutoff, balance and
 * noise strengths, the relief kernel, the texture step, the blur sigmas and keys, the brightness
 * table and the refraction factor. The result depends only on its arguments. The light angle is
 * computed before the kernel and key2, which both use it.
 */
#include "tests/reference/reference_setup.h"

#include <cmath>

namespace velquor {
namespace reference {

namespace {
const double kPi = 3.14159265358979323846;
}

double RefLightAngle(int32_t padValue) {
    // Each pad coordinate is a 7-bit field centred on 25 and scaled by 25; at the centre atan2 is
    // skipped and the base is 0.
    const int X = ((padValue & 0x7F) - 25) * 25;
    const int Y = (((padValue >> 7) & 0x7F) - 25) * 25;
    const double base = (X == 0 && Y == 0) ? 0.0 : std::atan2(double(X), double(Y));
    return base + 3.3772121026090276;
}

RefSetup RefComputeSetup(const EffectParams& P, const RefSetupInputs& in) {
    RefSetup s;
    const double scale = double(in.scale);

    // 1. Cutoff colour and the transparent flag.
    const uint32_t cut = uint32_t(P[kCutoffColor]);
    // Bytes 0 to 2 hold red, green and blue, and byte 3 the mode; mode 3 is the transparent
    // cutoff.
    s.cutoff[0] = int(cut & 0xFF);
    s.cutoff[1] = int((cut >> 8) & 0xFF);
    s.cutoff[2] = int((cut >> 16) & 0xFF);
    s.transparentCutoff = ((cut >> 24) & 0xFF) == 3;
    // With 4 planes the transparent mode blends toward grey 128 instead of the stored colour.
    if (in.bytesPerPixel == 4 && s.transparentCutoff) s.cutoff[0] = s.cutoff[1] = s.cutoff[2] = 128;

    // 2. Rotation.
    const double a = (P[kTextureRotation] - 50) * 0.02 * kPi / 2;
    s.rotationCos = int(std::cos(a) * 1024);
    s.rotationSin = int(std::sin(a) * 1024);

    // 3. Light angle.
    s.lightAngle = RefLightAngle(P[kLightAngle]);

    // 4. Shadow strength, cutoff threshold, balance factor, noise amplitude.
    const double c = P[kInclination] * 0.01;
    const double x = P[kShadowIntensity] * 0.01;
    // Example: shadow 100 and inclination 100 give 5000; 50 and 50 give about 833.
    s.shadowStrength = x * x * 5000 * (c + (1 - c) / 3);
    s.cutoffThreshold = P[kCutoffLevel] * 10;
    // Balance 50 gives 8192 (1.0), and every 30 steps doubles or halves it.
    s.balanceFactor = int(std::pow(2.0, (P[kLightDarkBalance] - 50) * (1.0 / 30.0)) * 8192);
    // Noise 100 gives an amplitude of 200.
    s.noiseAmplitude = int(std::pow(P[kNoise] * 0.01, 1.5) * 200);

    // 5. Relief kernel.
    int R = int((P[kRadius] + 4) * scale * 0.5);
    if (R < 2) R = 2;
    s.kernel = RefBuildReliefKernel(R, P[kInclination], s.lightAngle);

    // 7. Texture mean (the slots were selected by the caller, step 6).
    s.textureMean = in.surfaceMeanSum;

    // 8. Texture step.
    const int base = in.dialogOpen ? 65536 : int(65536.0f / in.scale);
    const double zoom = std::pow(2.0, 2 * (P[kTextureScaling] - 50) * 0.02);
    // Scaling 50 gives zoom 1 and 100 gives zoom 4, a step of 16384; virtual slots ignore the
    // render scale.
    s.textureStep = in.surfaceVirtual ? int(65536 / zoom) : int(base / zoom);

    // 9. Background blur.
    s.sigma1 = std::pow((P[kBackgroundBlur] + 0.1) * 0.0125, 1.4) * scale * 75;
    s.key1 = 2.34567 * (P[kBackgroundSaturation] + 10) + 1.23456 * (P[kBackgroundHue] + 10) +
             0.00001 * double(in.patternId) + 3.45678 * (P[kBackgroundBrightness] + 10);

    // 10. Relief blur.
    s.sigma2 = std::pow((P[kSmoothness] + 0.1) * 0.0125, 1.4) * scale * 40;
    s.key2 = 9.01234 * (P[kTextureIntensity] + 10) + 0.00001 * double(in.surfaceId) + 8.90123 * (P[kCavity] + 10) +
             4.56789 * (P[kRadius] + 10) + 2.34567 * (P[kInclination] + 10) + 3.45678 * (P[kShadowIntensity] + 10) +
             1.23456 * (P[kNoise] + 10) + 6.78901 * (P[kTextureRotation] + 10) + 5.6479 * (P[kTextureScaling] + 10) +
             7.89012 * s.lightAngle + 78.9012;

    // 13. Brightness table.
    const double t = (100 - P[kBackgroundBrightness]) * 0.02;
    // Brightness 50 gives exponent 1, an identity table; brightness 0 gives t = 2, squared to 4.
    const double e = t <= 1 ? t : t * t;
    for (int i = 0; i < 256; ++i) s.brightness[i] = uint8_t(int(std::pow(i / 255.0, e) * 255));

    // The refraction factor of the composition: scale x 10000 in single precision, t^3 as t x t x t.
    const float scaled = in.scale * 10000.0f;
    const double r = -P[kRefraction] * 0.01;
    // The cube keeps the sign, so the factor is never positive; e.g. refraction 50 at scale 1
    // gives -1250.
    s.refraction = int(double(scaled) * (r * r * r));
    return s;
}

}  // namespace reference
}  // namespace velquor
