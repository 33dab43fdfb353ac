#include "engine/effect_params.h"

#include <cstring>

namespace velquor {

namespace {
const char* const kIdentifiers[kEffectParamCount] = {
    "radius",          "shadowIntensity",      "preview",         "inclination",       "smoothness",
    "textureId",       "textureSelector",      "patternId",       "patternSelector",   "textureIntensity",
    "refraction",      "backgroundBlur",       "lightDarkBalance", "noise",            "backgroundHue",
    "backgroundSaturation", "backgroundBrightness", "textureScaling", "textureRotation", "cavity",
    "lightAngle",      "cutoffLevel",          "cutoffColor",     "fineCutoff",
};
}  // namespace

const char* ParamIdentifier(int index) {
    return index >= 0 && index < kEffectParamCount ? kIdentifiers[index] : nullptr;
}

int ParamIndexFromIdentifier(const char* identifier) {
    if (!identifier) return -1;
    for (int i = 0; i < kEffectParamCount; ++i)
        if (std::strcmp(kIdentifiers[i], identifier) == 0) return i;
    return -1;
}

}  // namespace velquor
