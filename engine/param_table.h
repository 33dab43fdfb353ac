#pragma once
// Every fact about each effect parameter in one table: its identifier, slot, field in the packed record, the values
// its control can hold, its default and its caption. The packing layout, the command-line tool's --set and the
// tests' default settings are all read from here.
#include <cstdint>

#include "engine/effect_params.h"
#include "textures/texture_file.h"

namespace velquor {

// What a parameter's value means, for code that parses or shows it.
enum class ParamKind : uint8_t {
    kSlider,       // a plain number
    kToggle,       // kToggleOff or kToggleOn
    kTextureId,    // a texture's library id (32 bits, shown in hex)
    kSelector,     // a gallery control that shows the id next to it; not stored
    kPadPosition,  // lightAngle: the light pad's x and y (LightAngleValue)
    kColor,        // cutoffColor: red, green, blue and mode (CutoffColorValue)
};

struct ParamInfo {
    ParamIndex slot;
    const char* identifier;  // as --set and the preset listing name it
    const char* label;       // the dialog's caption
    ParamKind kind;
    uint8_t bits;            // width of its field in the packed record; 0 for slots the record does not keep
    int64_t min, max;        // the values its control can hold (ids as unsigned 32-bit numbers)
    int64_t defaultValue;
};

constexpr int64_t kMaxTextureId = 0xFFFFFFFFll;
constexpr int kLightPadMax = 50;  // the light pad's x and y each run 0-50
constexpr int64_t kMaxPadPosition = LightAngleValue(kLightPadMax, kLightPadMax);
constexpr int64_t kMaxCutoffColor = CutoffColorValue(255, 255, 255, 3);  // red, green, blue and the mode 0-3

// One row per parameter, in record order: the rows with bits make up the packing layout in this order, and presets
// stored by earlier runs depend on it. Rows without bits may stand anywhere. The defaults are the settings the
// engine tests start from, with no surface texture ("default raw") and the picture itself as the background
// ("Input Image").
inline constexpr ParamInfo kParamTable[kEffectParamCount] = {
    {kRadius, "radius", "Radius", ParamKind::kSlider, 7, 0, 100, 20},
    {kShadowIntensity, "shadowIntensity", "Shadow Intensity", ParamKind::kSlider, 8, 0, 100, 50},
    {kPreview, "preview", "Preview", ParamKind::kToggle, 2, kToggleOff, kToggleOn, kToggleOn},
    {kInclination, "inclination", "Inclination", ParamKind::kSlider, 7, 0, 100, 50},
    {kSmoothness, "smoothness", "Smoothness", ParamKind::kSlider, 7, 0, 100, 20},
    {kLightAngle, "lightAngle", "Light Angle", ParamKind::kPadPosition, 14, 0, kMaxPadPosition,
     LightAngleValue(10, 40)},
    {kTextureId, "textureId", "Surface Texture", ParamKind::kTextureId, 32, 0, kMaxTextureId, kPlaceholderId},
    {kTextureSelector, "textureSelector", "Texture Selector", ParamKind::kSelector, 0, 0, 0, 0},
    {kPatternId, "patternId", "Background Pattern", ParamKind::kTextureId, 32, 0, kMaxTextureId, kInputImageId},
    {kPatternSelector, "patternSelector", "Pattern Selector", ParamKind::kSelector, 0, 0, 0, 0},
    {kTextureIntensity, "textureIntensity", "Texture Intensity", ParamKind::kSlider, 7, 0, 100, 40},
    {kRefraction, "refraction", "Refraction", ParamKind::kSlider, 7, 0, 100, 50},
    {kBackgroundBlur, "backgroundBlur", "Background Blur", ParamKind::kSlider, 7, 0, 100, 50},
    {kLightDarkBalance, "lightDarkBalance", "Light/Dark Balance", ParamKind::kSlider, 7, 0, 100, 50},
    {kNoise, "noise", "Noise", ParamKind::kSlider, 7, 0, 100, 10},
    {kBackgroundHue, "backgroundHue", "Background Hue", ParamKind::kSlider, 7, 0, 100, 50},
    {kBackgroundSaturation, "backgroundSaturation", "Background Saturation", ParamKind::kSlider, 7, 0, 100, 50},
    {kBackgroundBrightness, "backgroundBrightness", "Background Brightness", ParamKind::kSlider, 7, 0, 100, 50},
    {kTextureScaling, "textureScaling", "Texture Scaling", ParamKind::kSlider, 7, 0, 100, 50},
    {kTextureRotation, "textureRotation", "Texture Rotation", ParamKind::kSlider, 7, 0, 100, 50},
    {kCavity, "cavity", "Cavity", ParamKind::kToggle, 2, kToggleOff, kToggleOn, kToggleOff},
    {kCutoffLevel, "cutoffLevel", "Cutoff Level", ParamKind::kSlider, 7, 0, 100, 30},
    {kCutoffColor, "cutoffColor", "Cutoff Color", ParamKind::kColor, 26, 0, kMaxCutoffColor,
     CutoffColorValue(225, 217, 202, 2)},
    {kFineCutoff, "fineCutoff", "Fine Cutoff", ParamKind::kToggle, 2, kToggleOff, kToggleOn, kToggleOff},
};

// The row of a slot, or nullptr for a slot without a parameter.
constexpr const ParamInfo* ParamInfoForSlot(int slot) {
    for (const ParamInfo& info : kParamTable)
        if (info.slot == slot) return &info;
    return nullptr;
}

// The row of an identifier (radius, lightAngle, ...), or nullptr.
const ParamInfo* ParamInfoForIdentifier(const char* identifier);

// Settings with every parameter at its default; the other slots 0.
EffectParams DefaultEffectParams();

// Number of rows that the packed record keeps.
constexpr int StoredParamCount() {
    int n = 0;
    for (const ParamInfo& info : kParamTable) n += info.bits > 0;
    return n;
}

}  // namespace velquor
