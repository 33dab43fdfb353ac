#pragma once
// The factory presets' settings, in module order (the order of their resource names). The generator
// (tools/factory_presets) packs each row into its preset's record and writes the resource script and the portable
// build's copy from this list; nothing else spells the names out.
#include <cstdint>

#include "presets/factory_texture_ids.h"
#include "textures/texture_file.h"

namespace velquor {

struct FactoryPresetSettings {
    const char* resourceName;
    int radius, shadowIntensity, preview, inclination, smoothness;
    uint32_t textureId, patternId;
    int textureIntensity, refraction, backgroundBlur, lightDarkBalance, noise;
    int backgroundHue, backgroundSaturation, backgroundBrightness, textureScaling, textureRotation, cavity;
    int lightX, lightY, cutoffLevel;
    uint32_t cutoffColor;
    int fineCutoff;
};

inline constexpr FactoryPresetSettings kFactoryPresetTable[] = {
    {"ALIEN_SKIN", 50, 25, 2, 50, 100, kCellsGreenId, kBackground04Id, 100, 60, 50, 50, 10, 50, 65, 40, 40, 50, 2, 8, 8,
     0, 0x2CAD9E1, 0},
    {"CELLULAR", 25, 0, 2, 30, 50, kCellsGreenId, kBackground07Id, 100, 50, 50, 50, 40, 50, 65, 40, 75, 50, 0, 25, 50,
     75, 0x2000000, 0},
    {"CURVED", 65, 70, 2, 35, 100, kGray14Id, kTileU0062Id, 20, 60, 100, 60, 30, 50, 15, 45, 50, 50, 0, 45, 39, 0,
     0x2CAD9E1, 0},
    {"EMBOSS", 20, 65, 2, 50, 10, kGray14Id, kInputImageId, 15, 20, 50, 60, 20, 50, 65, 50, 50, 50, 2, 8, 8, 0,
     0x2CAD9E1, 0},
    {"FOIL", 15, 60, 2, 50, 30, kStuccoId, kBackground07Id, 10, 70, 100, 50, 15, 50, 25, 50, 50, 50, 0, 42, 42, 0,
     0x2CAD9E1, 0},
    {"ICE_AGE", 50, 50, 2, 50, 10, kCellsGreenId, kTileU0028Id, 5, 40, 50, 35, 10, 50, 75, 75, 50, 50, 0, 8, 43, 0,
     0x2CAD9E1, 0},
    {"IMPRESSION", 10, 10, 2, 100, 0, kBackground05Id, kInputImageId, 100, 20, 0, 50, 60, 50, 65, 50, 17, 50, 0, 7, 8,
     0, 0x2CAD9E1, 0},
    {"METALLIC", 40, 75, 2, 30, 40, kBackground03Id, kBackground05Id, 20, 80, 50, 60, 0, 50, 100, 25, 50, 50, 0, 8, 8,
     0, 0x2CAD9E1, 0},
    {"NOISE", 5, 75, 2, 100, 0, kPlaceholderId, kInputImageId, 100, 75, 0, 50, 30, 50, 50, 50, 50, 50, 0, 8, 7, 0,
     0x2CAD9E1, 0},
    {"PINK_STONE", 20, 80, 2, 20, 10, kTileU0062Id, kTileU0055Id, 0, 80, 50, 60, 40, 50, 75, 60, 50, 50, 0, 8, 8, 25,
     0x2CAD9E1, 2},
    {"RED_SQUARES", 50, 40, 2, 75, 20, kChessBoard2Id, kTileU0055Id, 100, 40, 100, 50, 50, 50, 65, 40, 75, 50, 2, 42, 7,
     0, 0x2CAD9E1, 0},
};

}  // namespace velquor
