// The parameter table against the record format that stored presets use, and its two lookups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "engine/param_table.h"

namespace velquor {
namespace {

// The packing order of every record written so far, {slot, bits} from bit 48. The layout derived from the table must
// stay exactly this, or stored presets and history would unpack into the wrong slots.
constexpr ParamField kStoredLayout[] = {
    {0, 7},   {1, 8},   {2, 2},   {3, 7},   {4, 7},   {20, 14}, {5, 32},  {7, 32},
    {9, 7},   {10, 7},  {11, 7},  {12, 7},  {13, 7},  {14, 7},  {15, 7},  {16, 7},
    {17, 7},  {18, 7},  {19, 2},  {21, 7},  {22, 26}, {23, 2},  {kLayoutEnd, 0},
};

constexpr bool DerivedLayoutIsTheStoredOne() {
    if (sizeof kStoredLayout / sizeof kStoredLayout[0] != size_t(kParamLayoutLength)) return false;
    for (int k = 0; k < kParamLayoutLength; ++k)
        if (kParamLayout[k].index != kStoredLayout[k].index || kParamLayout[k].bits != kStoredLayout[k].bits)
            return false;
    return true;
}
static_assert(DerivedLayoutIsTheStoredOne(), "the parameter table no longer gives the stored record layout");

TEST(ParamTable, LooksUpEverySlotAndIdentifier) {
    for (int slot = 0; slot < kEffectParamCount; ++slot) {
        const ParamInfo* info = ParamInfoForSlot(slot);
        ASSERT_NE(info, nullptr) << slot;
        EXPECT_EQ(info->slot, slot);
        EXPECT_EQ(ParamInfoForIdentifier(info->identifier), info);
        EXPECT_STREQ(ParamIdentifier(slot), info->identifier);
        EXPECT_EQ(ParamIndexFromIdentifier(info->identifier), slot);
    }
    for (int slot : {-1, kEffectParamCount, kParamSlotCount}) EXPECT_EQ(ParamInfoForSlot(slot), nullptr) << slot;
    for (const char* name : {"Radius", "radius ", "", "p0"}) EXPECT_EQ(ParamInfoForIdentifier(name), nullptr) << name;
    EXPECT_EQ(ParamInfoForIdentifier(nullptr), nullptr);
}

TEST(ParamTable, IdentifiersAndLabelsAreDistinct) {
    std::set<std::string> identifiers, labels;
    for (const ParamInfo& info : kParamTable) {
        EXPECT_TRUE(identifiers.insert(info.identifier).second) << info.identifier;
        EXPECT_TRUE(labels.insert(info.label).second) << info.label;
        EXPECT_FALSE(std::string(info.label).empty()) << info.identifier;
    }
}

// Both ends of every range and the default survive the record: a field too narrow for its range would lose them.
TEST(ParamTable, RangesAndDefaultsSurviveTheRecord) {
    for (const ParamInfo& info : kParamTable) {
        if (info.bits == 0) continue;
        for (int64_t value : {info.min, info.max, info.defaultValue}) {
            EffectParams in, out;
            in[info.slot] = int32_t(uint32_t(value));
            PackedParams record;
            PackAll(kParamLayout, in, record);
            UnpackAll(kParamLayout, record, out);
            EXPECT_EQ(uint32_t(out[info.slot]), uint64_t(value)) << info.identifier;
        }
    }
}

}  // namespace
}  // namespace velquor
