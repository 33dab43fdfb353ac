// The settings as a scripting descriptor's items and back: what is written comes back exactly, keys that are not
// ours are ignored, keys that are missing keep the base, and a key of ours of the wrong type or out of its range
// makes the whole descriptor invalid rather than being clamped.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/param_keys.h"
#include "engine/param_layout.h"
#include "host/descriptor_coding.h"
#include "host/scripting_terms.h"

namespace velquor {
namespace {

PackedParams Sealed(const EffectParams& p) {
    PackedParams r;
    PackAll(kParamLayout, p, r);
    r.seal();
    return r;
}

// Every stored parameter away from its default, the ids with their top bit set.
EffectParams Changed() {
    EffectParams p = DefaultEffectParams();
    p[kRadius] = 99;
    p[kPreview] = kToggleOff;
    p[kLightAngle] = LightAngleValue(50, 3);
    p[kTextureId] = int32_t(0xFEDCBA98u);
    p[kPatternId] = int32_t(0xFFFFFFFFu);
    p[kCutoffColor] = CutoffColorValue(1, 2, 3, 3);
    p[kFineCutoff] = kToggleOn;
    return p;
}

int32_t ValueOf(const PackedParams& r, int slot) {
    EffectParams p;
    UnpackAll(kParamLayout, r, p);
    return p[slot];
}

TEST(ParamKeys, AreUniquePrintableAndFollowTheTable) {
    std::set<uint32_t> seen;
    int row = 0;
    for (const ParamInfo& info : kParamTable) {
        if (info.bits == 0) continue;
        ASSERT_LT(row, kParamKeyCount);
        EXPECT_EQ(kParamKeys[row].slot, info.slot) << info.identifier << ": keys follow the table's order";
        const uint32_t key = kParamKeys[row++].key;
        EXPECT_TRUE(seen.insert(key).second) << info.identifier << " shares its key";
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned c = (key >> shift) & 0xFF;
            EXPECT_TRUE(c > 0x20 && c < 0x7F) << info.identifier << ": key byte " << c;
        }
        EXPECT_EQ(ParamInfoForKey(key), &info);
    }
    EXPECT_EQ(row, kParamKeyCount);
    EXPECT_EQ(ParamInfoForKey(0), nullptr);
}

TEST(DescriptorCoding, WhatIsWrittenComesBackOnAnyBase) {
    const PackedParams settings = Sealed(Changed());
    const std::vector<DescriptorItem> items = EncodeDescriptorItems(settings);
    ASSERT_EQ(int(items.size()), kParamKeyCount);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].key, kParamKeys[i].key);
        EXPECT_EQ(items[i].type, kTypeInteger);
    }
    EXPECT_EQ(uint32_t(items[6].value), 0xFEDCBA98u) << "the texture id as its 32 bits";
    PackedParams back;
    std::string problem;
    ASSERT_TRUE(DecodeDescriptorItems(items.data(), items.size(), Sealed(DefaultEffectParams()), back, problem))
        << problem;
    EXPECT_TRUE(SameSettings(back, settings));
    EXPECT_TRUE(IsValidRecord(back.bytes));
    EXPECT_EQ(uint32_t(ValueOf(back, kPatternId)), 0xFFFFFFFFu);
}

TEST(DescriptorCoding, UnknownKeysAreIgnoredAndMissingOnesKeepTheBase) {
    const PackedParams base = Sealed(Changed());
    const std::vector<DescriptorItem> items = {
        {FourCharCode("Amnt"), kTypeFloat, 0},         // another filter's key, another type
        {FourCharCode("vRad"), kTypeInteger, 7},
        {FourCharCode("zzzz"), kTypeInteger, -5000},  // not ours: its value does not matter
        {FourCharCode("vTex"), kTypeInteger, 0x12345678},
    };
    PackedParams out;
    std::string problem;
    ASSERT_TRUE(DecodeDescriptorItems(items.data(), items.size(), base, out, problem)) << problem;
    EXPECT_EQ(ValueOf(out, kRadius), 7);
    EXPECT_EQ(ValueOf(out, kTextureId), 0x12345678);
    for (const ParamKey& row : kParamKeys) {
        if (row.slot == kRadius || row.slot == kTextureId) continue;
        EXPECT_EQ(ValueOf(out, row.slot), ValueOf(base, row.slot)) << FourCharText(row.key);
    }
    // No items at all: the base itself.
    ASSERT_TRUE(DecodeDescriptorItems(nullptr, 0, base, out, problem));
    EXPECT_TRUE(SameSettings(out, base));
}

TEST(DescriptorCoding, AWrongTypeOrAValueOutOfRangeMakesItInvalid) {
    const struct {
        const char* name;
        DescriptorItem item;
    } cases[] = {
        {"radius as a float", {FourCharCode("vRad"), kTypeFloat, 20}},
        {"preview as a boolean", {FourCharCode("vPrv"), kTypeBoolean, 1}},
        {"texture as text", {FourCharCode("vTex"), kTypeText, 0}},
        {"radius above its range", {FourCharCode("vRad"), kTypeInteger, 101}},
        {"radius below its range", {FourCharCode("vRad"), kTypeInteger, -1}},
        {"noise far out", {FourCharCode("vNoi"), kTypeInteger, INT32_MIN}},
        {"preview as a toggle value it never holds", {FourCharCode("vPrv"), kTypeInteger, 3}},
        {"light pad beyond its x and y", {FourCharCode("vLgt"), kTypeInteger, LightAngleValue(50, 50) + 1}},
        {"light pad x beyond the pad", {FourCharCode("vLgt"), kTypeInteger, LightAngleValue(60, 10)}},
        {"cutoff colour with a mode bit above", {FourCharCode("vCuC"), kTypeInteger, 1 << 26}},
    };
    const PackedParams base = Sealed(DefaultEffectParams());
    for (const auto& c : cases) {
        std::vector<DescriptorItem> items = EncodeDescriptorItems(base);
        items.push_back(c.item);
        PackedParams out = base;
        out.bytes[40] ^= 0x5A;  // a mark: an invalid descriptor leaves `out` as it was
        const PackedParams before = out;
        std::string problem;
        EXPECT_FALSE(DecodeDescriptorItems(items.data(), items.size(), base, out, problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
        EXPECT_TRUE(SameSettings(out, before)) << c.name;
    }
    // More keys than any descriptor of ours could hold.
    std::vector<DescriptorItem> many(kDescriptorMaxItems + 1, DescriptorItem{FourCharCode("zzzz"), kTypeNull, 0});
    PackedParams out;
    std::string problem;
    EXPECT_FALSE(DecodeDescriptorItems(many.data(), many.size(), base, out, problem));
}

}  // namespace
}  // namespace velquor
