/*
 * Tests the parameter store, which moves settings between dialog controls, an effect parameter
 * array and the packed record. A fake control table records each write in order. With a dialog
 * attached, collect reads the controls for the layout's slots and packs them into the record
 * without touching the header bytes. Without a dialog, it unpacks the stored record instead.
 * Pushing to controls writes them in layout order, and does nothing while no dialog is set.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/param_store.h"

namespace velquor {
namespace {

// Controls as a plain table; records every SetValue in order.
class FakeControls : public ParamControls {
public:
    std::map<int, int32_t> values;
    std::vector<int> setOrder;
    int32_t GetValue(int index) override {
        auto it = values.find(index);
        // Controls never given a value read as 0.
        return it == values.end() ? 0 : it->second;
    }
    void SetValue(int index, int32_t value) override {
        values[index] = value;
        setOrder.push_back(index);
    }
};

TEST(ParamStore, Defaults) {
    ParamStore store;
    EXPECT_STREQ(store.registryKey, "Software\\Corvendale\\Velquor");
    EXPECT_EQ(store.kind, 14);
    EXPECT_EQ(store.variant, 1);
    EXPECT_EQ(store.scale, 1.0f);
    EXPECT_EQ(store.recordLength, 128);
    EXPECT_EQ(store.defaultPresetDistance, 2);
    for (uint8_t b : store.record.bytes) EXPECT_EQ(b, 0);
}

TEST(ParamStore, RegistryKeyIsBounded) {
    std::string longKey(300, 'k');
    ParamStore store(longKey.c_str(), 14, 1, kParamLayout, 128);
    // The stored key keeps at most 99 characters of a longer one.
    EXPECT_EQ(std::string(store.registryKey), std::string(99, 'k'));
}

TEST(ParamStore, CollectReadsControlsAndPacksThem) {
    FakeControls controls;
    // The selector slot is given a control value to show that collect never reads it.
    controls.values = {{kRadius, 33}, {kLightAngle, LightAngleValue(25, 0)}, {kTextureId, -5}, {kTextureSelector, 99}};
    ParamStore store;
    store.dialogSkin = &controls;
    store.record.bytes[0] = 0xAB;  // collect writes only the packed bits
    EffectParams params;
    store.collect(params);
    EXPECT_EQ(params[kRadius], 33);
    EXPECT_EQ(params[kLightAngle], 25);
    EXPECT_EQ(params[kTextureId], -5);
    EXPECT_EQ(params[kTextureSelector], 0);  // not packed, not read
    EXPECT_EQ(store.record.bytes[0], 0xAB);

    EffectParams roundTrip;
    // Unpacking the record after collect must give back the control values, so collect also packed
    // what it read.
    store.unpack(roundTrip);
    EXPECT_EQ(roundTrip[kRadius], 33);
    EXPECT_EQ(roundTrip[kTextureId], -5);
}

TEST(ParamStore, CollectWithoutADialogUnpacks) {
    ParamStore store;
    EffectParams source;
    source[kNoise] = 10;
    PackAll(kParamLayout, source, store.record);
    EffectParams params;
    params[kNoise] = 99;
    // With no dialog, the record overwrites the 99 left in params.
    store.collect(params);
    EXPECT_EQ(params[kNoise], 10);
}

TEST(ParamStore, PushToControlsFollowsTheLayoutOrder) {
    FakeControls controls;
    ParamStore store;
    EffectParams params;
    params[kCutoffColor] = CutoffColorValue(1, 2, 3, 2);
    store.pushToControls(params);  // no dialog: nothing happens
    EXPECT_TRUE(controls.setOrder.empty());

    store.dialogSkin = &controls;
    store.pushToControls(params);
    std::vector<int> expected;
    // Expected writes are the layout's slots up to its end marker, one each, so the selectors are
    // never pushed.
    for (int k = 0; kParamLayout[k].index != kLayoutEnd; ++k) expected.push_back(kParamLayout[k].index);
    EXPECT_EQ(controls.setOrder, expected);
    EXPECT_EQ(controls.values[kCutoffColor], CutoffColorValue(1, 2, 3, 2));
}

}  // namespace
}  // namespace velquor
