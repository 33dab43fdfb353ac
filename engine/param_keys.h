#pragma once
// The four-character key of each stored parameter in scripting descriptors and the terminology resource, beside the
// parameter table (engine/param_table.h), which gives the rest: caption, range, default. The keys are ours (the
// terminology's scope string keeps them private to the filter); recorded actions depend on them, so a key never
// changes once shipped.
#include <cstdint>

#include "engine/param_table.h"

namespace velquor {

// 'abcd' as the number hosts compare four-character codes with.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
           uint32_t(uint8_t(code[3]));
}

struct ParamKey {
    ParamIndex slot;
    uint32_t key;
};

// One row per parameter the packed record keeps, in the parameter table's order.
inline constexpr ParamKey kParamKeys[] = {
    {kRadius, FourCharCode("vRad")},
    {kShadowIntensity, FourCharCode("vShd")},
    {kPreview, FourCharCode("vPrv")},
    {kInclination, FourCharCode("vInc")},
    {kSmoothness, FourCharCode("vSmo")},
    {kLightAngle, FourCharCode("vLgt")},
    {kTextureId, FourCharCode("vTex")},
    {kPatternId, FourCharCode("vPat")},
    {kTextureIntensity, FourCharCode("vTxI")},
    {kRefraction, FourCharCode("vRfr")},
    {kBackgroundBlur, FourCharCode("vBgB")},
    {kLightDarkBalance, FourCharCode("vLDB")},
    {kNoise, FourCharCode("vNoi")},
    {kBackgroundHue, FourCharCode("vHue")},
    {kBackgroundSaturation, FourCharCode("vSat")},
    {kBackgroundBrightness, FourCharCode("vBri")},
    {kTextureScaling, FourCharCode("vTxS")},
    {kTextureRotation, FourCharCode("vTxR")},
    {kCavity, FourCharCode("vCav")},
    {kCutoffLevel, FourCharCode("vCut")},
    {kCutoffColor, FourCharCode("vCuC")},
    {kFineCutoff, FourCharCode("vFCt")},
};
constexpr int kParamKeyCount = int(sizeof kParamKeys / sizeof kParamKeys[0]);
static_assert(kParamKeyCount == StoredParamCount(), "every stored parameter has a key");

// The key of a slot, or 0 for a slot the record does not keep.
constexpr uint32_t ParamKeyForSlot(int slot) {
    for (const ParamKey& row : kParamKeys)
        if (row.slot == slot) return row.key;
    return 0;
}

// The table row of a key, or nullptr for a key that is not ours.
constexpr const ParamInfo* ParamInfoForKey(uint32_t key) {
    for (const ParamKey& row : kParamKeys)
        if (row.key == key) return ParamInfoForSlot(row.slot);
    return nullptr;
}

}  // namespace velquor
