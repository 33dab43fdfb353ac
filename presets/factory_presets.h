#pragma once
#include <string>
#include <vector>

#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "presets/factory_preset_table.h"

namespace velquor {

// The eleven factory presets are carried as named resources of this type, 128 bytes each.
constexpr int kFactoryPresetResourceType = 2000;
constexpr int kFactoryPresetCount = int(sizeof kFactoryPresetTable / sizeof kFactoryPresetTable[0]);

// Resource names of the factory presets, in module order (ALIEN_SKIN ... RED_SQUARES).
std::vector<std::string> FactoryPresetResourceNames();
// Display names in the same order (Alien Skin ... Red Squares).
std::vector<std::string> FactoryPresetDisplayNames();

// The record of the factory preset with this display name (letter case as the list shows it; the lookup goes
// through ResourceNameFromDisplayName). False when there is no such preset or its record is not valid.
bool LoadFactoryPreset(const char* displayName, PackedParams& record);
// The same, unpacked into parameter slots.
bool LoadFactoryPresetParams(const char* displayName, EffectParams& params);

// The preset a run opens with.
constexpr char kDefaultFactoryPreset[] = "Pink Stone";

}  // namespace velquor
