// The factory preset records against the published table of their values.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "platform/module_resources.h"
#include "presets/factory_presets.h"
#include "textures/texture_library.h"

namespace velquor {
namespace {

// The names come from the generator's table; the values below are an independent copy of the published settings.
const char* Name(int preset) { return kFactoryPresetTable[preset].resourceName; }

// One row per parameter, one column per preset in module order; lightAngle as pad x and y.
struct Row {
    int index;
    int64_t values[kFactoryPresetCount];
};
const Row kRows[] = {
    {kRadius, {50, 25, 65, 20, 15, 50, 10, 40, 5, 20, 50}},
    {kShadowIntensity, {25, 0, 70, 65, 60, 50, 10, 75, 75, 80, 40}},
    {kPreview, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {kInclination, {50, 30, 35, 50, 50, 50, 100, 30, 100, 20, 75}},
    {kSmoothness, {100, 50, 100, 10, 30, 10, 0, 40, 0, 10, 20}},
    {kTextureId, {0xA3088193, 0xA3088193, 0xB9772185, 0xB9772185, 0xA4785B77, 0xA3088193, 0x85AD67ED, 0xCDEE6FA5, 0,
                  0xA9769B5F, 0xB6B9EA5D}},
    {kPatternId, {0x994B9D19, 0x42FF8D64, 0xA9769B5F, 1, 0x42FF8D64, 0x2718B41C, 1, 0x85AD67ED, 1, 0xF9F81C93,
                  0xF9F81C93}},
    {kTextureIntensity, {100, 100, 20, 15, 10, 5, 100, 20, 100, 0, 100}},
    {kRefraction, {60, 50, 60, 20, 70, 40, 20, 80, 75, 80, 40}},
    {kBackgroundBlur, {50, 50, 100, 50, 100, 50, 0, 50, 0, 50, 100}},
    {kLightDarkBalance, {50, 50, 60, 60, 50, 35, 50, 60, 50, 60, 50}},
    {kNoise, {10, 40, 30, 20, 15, 10, 60, 0, 30, 40, 50}},
    {kBackgroundHue, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
    {kBackgroundSaturation, {65, 65, 15, 65, 25, 75, 65, 100, 50, 75, 65}},
    {kBackgroundBrightness, {40, 40, 45, 50, 50, 75, 50, 25, 50, 60, 40}},
    {kTextureScaling, {40, 75, 50, 50, 50, 50, 17, 50, 50, 50, 75}},
    {kTextureRotation, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
    {kCavity, {2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2}},
    {kCutoffLevel, {0, 75, 0, 0, 0, 0, 0, 0, 0, 25, 0}},
    {kCutoffColor, {0x2CAD9E1, 0x2000000, 0x2CAD9E1, 0x2CAD9E1, 0x2CAD9E1, 0x2CAD9E1, 0x2CAD9E1, 0x2CAD9E1, 0x2CAD9E1,
                    0x2CAD9E1, 0x2CAD9E1}},
    {kFineCutoff, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
};
const int kLight[kFactoryPresetCount][2] = {{8, 8}, {25, 50}, {45, 39}, {8, 8},  {42, 42}, {8, 43},
                                            {7, 8}, {8, 8},   {8, 7},   {8, 8},  {42, 7}};

TEST(FactoryPresets, ModuleOrderAndDisplayNames) {
    const std::vector<std::string> names = FactoryPresetResourceNames();
    ASSERT_EQ(names.size(), size_t(kFactoryPresetCount));
    for (int i = 0; i < kFactoryPresetCount; ++i) EXPECT_EQ(names[i], Name(i));
    const std::vector<std::string> display = FactoryPresetDisplayNames();
    EXPECT_EQ(display.front(), "Alien Skin");
    EXPECT_EQ(display[display.size() - 2], kDefaultFactoryPreset);  // the preset a run opens with
}

// The Windows module lists named resources sorted by name, the portable build in table order: they agree only while
// the table is sorted.
TEST(FactoryPresets, TableIsInResourceNameOrder) {
    for (int i = 1; i < kFactoryPresetCount; ++i) EXPECT_LT(std::strcmp(Name(i - 1), Name(i)), 0) << Name(i);
}

TEST(FactoryPresets, RecordsAreValidAndHoldTheTableValues) {
    for (int p = 0; p < kFactoryPresetCount; ++p) {
        SCOPED_TRACE(Name(p));
        ResourceBytes raw;
        ASSERT_TRUE(FindModuleResource(kFactoryPresetResourceType, Name(p), raw));
        ASSERT_EQ(raw.size, kRecordLength);
        EXPECT_TRUE(IsValidRecord(raw.data));
        EXPECT_EQ(raw.data[4], 14);
        EXPECT_EQ(raw.data[5], 1);
        for (size_t i = 33; i < kRecordLength; ++i) EXPECT_EQ(raw.data[i], 0) << "byte " << i;

        EffectParams params;
        const std::string display = FactoryPresetDisplayNames()[p];
        ASSERT_TRUE(LoadFactoryPresetParams(display.c_str(), params));
        for (const Row& row : kRows) EXPECT_EQ(uint32_t(params[row.index]), uint32_t(row.values[p])) << ParamIdentifier(row.index);
        EXPECT_EQ(LightAngleX(params[kLightAngle]), kLight[p][0]);
        EXPECT_EQ(LightAngleY(params[kLightAngle]), kLight[p][1]);
    }
}

TEST(FactoryPresets, TexturesAreInTheFactoryLibrary) {
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    const std::string path = std::string(VELQUOR_GENERATED) + "/Velquor.8tx";
    library.addFile(path.c_str(), false);
    ASSERT_GT(library.count(), 2) << path;
    std::set<uint32_t> ids;  // the two virtual patterns and the factory textures
    for (int i = 0; i < library.count(); ++i) ids.insert(library.entry(i)->header.id);
    for (const std::string& name : FactoryPresetDisplayNames()) {
        SCOPED_TRACE(name);
        EffectParams params;
        ASSERT_TRUE(LoadFactoryPresetParams(name.c_str(), params));
        EXPECT_EQ(ids.count(uint32_t(params[kTextureId])), 1u);
        EXPECT_EQ(ids.count(uint32_t(params[kPatternId])), 1u);
    }
}

TEST(FactoryPresets, LookupByDisplayName) {
    PackedParams record;
    EXPECT_TRUE(LoadFactoryPreset("pink stone", record));
    EXPECT_TRUE(LoadFactoryPreset("Ice Age", record));
    EXPECT_FALSE(LoadFactoryPreset("Ice  Age", record));
    EXPECT_FALSE(LoadFactoryPreset("Nothing", record));
    EXPECT_FALSE(LoadFactoryPreset(nullptr, record));
}

}  // namespace
}  // namespace velquor
