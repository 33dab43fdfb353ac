#pragma once
#include <cstdint>

namespace velquor {

// Parameter slots, indexed by the creation index of the main dialog control that edits them.
enum ParamIndex : int {
    kRadius = 0,
    kShadowIntensity = 1,
    kPreview = 2,
    kInclination = 3,
    kSmoothness = 4,
    kTextureId = 5,
    kTextureSelector = 6,
    kPatternId = 7,
    kPatternSelector = 8,
    kTextureIntensity = 9,
    kRefraction = 10,
    kBackgroundBlur = 11,
    kLightDarkBalance = 12,
    kNoise = 13,
    kBackgroundHue = 14,
    kBackgroundSaturation = 15,
    kBackgroundBrightness = 16,
    kTextureScaling = 17,
    kTextureRotation = 18,
    kCavity = 19,
    kLightAngle = 20,
    kCutoffLevel = 21,
    kCutoffColor = 22,
    kFineCutoff = 23,
};

constexpr int kParamSlotCount = 150;
constexpr int kEffectParamCount = 24;

// Toggle values as the controls store them: 0 off, 2 on (any non-zero value counts as on).
constexpr int32_t kToggleOff = 0;
constexpr int32_t kToggleOn = 2;

// The cutoff colour's mode 3 makes the cutoff transparent.
constexpr int32_t kCutoffModeTransparent = 3;

struct EffectParams {
    int32_t slot[kParamSlotCount] = {};

    int32_t& operator[](int index) { return slot[index]; }
    int32_t operator[](int index) const { return slot[index]; }
};

// lightAngle packs a pad position: x in bits 0-6, y in bits 7-13.
constexpr int32_t LightAngleValue(int x, int y) { return y * 128 + x; }
constexpr int LightAngleX(int32_t value) { return value & 0x7F; }
constexpr int LightAngleY(int32_t value) { return (value >> 7) & 0x7F; }

// cutoffColor packs red, green, blue in bits 0-23 and the mode in bits 24-25.
constexpr int32_t CutoffColorValue(uint8_t r, uint8_t g, uint8_t b, int mode) {
    return static_cast<int32_t>((static_cast<uint32_t>(mode & 3) << 24) | (uint32_t(b) << 16) | (uint32_t(g) << 8) | r);
}
constexpr int CutoffMode(int32_t value) { return (value >> 24) & 3; }

// Identifier of a parameter slot (radius, shadowIntensity, ...), or nullptr for slots without one.
const char* ParamIdentifier(int index);
// Slot of an identifier, or -1.
int ParamIndexFromIdentifier(const char* identifier);

}  // namespace velquor
