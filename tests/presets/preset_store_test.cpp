// The preset list, applying, saving and deleting presets, against an in-memory registry, a fake list and prompt, and
// recorded message boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "presets/factory_presets.h"
#include "presets/preset_store.h"
#include "tests/presets/preset_fakes.h"

namespace velquor::test {
namespace {

const std::string kKey = "Software\\Corvendale\\Velquor";
constexpr int kListId = 1033;
constexpr OwnerWindow kOwner = 0x5150;
const char kNotValid[] = "Not Valid Preset         ";
const char kUnableToLocate[] = "Unable to locate User Preset";

// A valid stored record whose settings are told apart by tag.
PackedParams UserRecord(int tag) {
    EffectParams p = DefaultEffectParams();
    p[kRadius] = tag % 101;
    p[kNoise] = (tag * 7) % 101;
    PackedParams r;
    PackAll(kParamLayout, p, r);
    r.seal();
    return r;
}

PackedParams Factory(const char* displayName) {
    PackedParams r;
    EXPECT_TRUE(LoadFactoryPreset(displayName, r)) << displayName;
    return r;
}

bool SameBytes(const PackedParams& a, const std::vector<uint8_t>& b) {
    return b.size() == kRecordLength && std::memcmp(a.bytes, b.data(), kRecordLength) == 0;
}
bool SameBytes(const PackedParams& a, const PackedParams& b) {
    return std::memcmp(a.bytes, b.bytes, kRecordLength) == 0;
}

std::vector<std::string> FactoryEntries() { return FactoryPresetDisplayNames(); }

// A dialog around the store: engine, controls, primed preview panel, the list, the prompt and the message boxes.
struct StoreRig {
    RefusingRegistry registry;
    ParamStore params;
    std::unique_ptr<RenderEngine> engine;
    TableControls controls;
    PreviewBuffers panel;
    RepaintCounter dialog;
    FakePresetList list;
    FakePresetPrompt prompt;
    RecordedMessages messages;
    PresetStore store{params, registry};

    StoreRig() {
        engine.reset(new RenderEngine(&params));
        params.dialogSkin = &controls;
        params.previewPanel = &panel;
        params.previewDialog = &dialog;
        panel.isPrimed = true;
        store.attach(&list, &prompt, kOwner);
    }
    ~StoreRig() { store.detach(); }

    void put(const std::string& name, const uint8_t* data, size_t size, bool bothHives = true) {
        registry.writeBinary(RegistryHive::CurrentUser, kKey, name, data, size);
        if (bothHives) registry.writeBinary(RegistryHive::LocalMachine, kKey, name, data, size);
    }
    void put(const std::string& name, const PackedParams& record) { put(name, record.bytes, kRecordLength); }
    std::vector<uint8_t> stored(RegistryHive hive, const std::string& name) {
        std::vector<uint8_t> data;
        registry.readBinary(hive, kKey, name, data);
        return data;
    }
    bool has(RegistryHive hive, const std::string& name) {
        std::vector<uint8_t> data;
        return registry.readBinary(hive, kKey, name, data);
    }
    int lastEntry() const { return store.entryCount(); }
    // Picks "SAVE USER PRESET" with the prompt answering name (and delete when remove).
    void prompted(const std::string& name, bool remove) {
        prompt.answers.push_back({name, remove});
        store.apply(lastEntry());
    }
};

TEST(PresetStore, CleanPresetName) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{">  Name  ", "  Name"}, {"??x", "?x"}, {"   ", ""}, {">", ""}, {"a b ", "a b"}, {"plain", "plain"},
                 {"x>", "x>"}};
    for (const auto& c : cases) {
        std::string name = c.in;
        CleanPresetName(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

// A run that opens on settings the host remembered: they become the current ones instead of Pink Stone, and the
// list selects the preset that holds the same settings (a user preset before a factory one), or nothing.
TEST(PresetStore, OpeningOnRememberedSettingsSelectsTheirPreset) {
    PackedParams unknown = UserRecord(77);
    const std::vector<std::string> factory = FactoryEntries();
    const int curved = int(std::find(factory.begin(), factory.end(), "Curved") - factory.begin());
    ASSERT_LT(curved, int(factory.size()));
    const struct {
        const char* name;
        PackedParams record;
        int selected;  // with one user preset ("Mine", UserRecord(33)) before the factory presets
    } cases[] = {
        {"a factory preset", Factory("Curved"), 1 + curved},
        {"a user preset", UserRecord(33), 0},
        {"settings of no preset", unknown, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRig rig;
        rig.put("Mine", UserRecord(33));
        rig.store.openOn(c.record.bytes);
        EXPECT_EQ(rig.store.fill(kListId), 1);
        EXPECT_TRUE(SameBytes(c.record, rig.params.record));
        EXPECT_EQ(rig.list.selected, c.selected);
        EXPECT_EQ(rig.store.presetIndex(), c.selected);
        // Only the first fill opens on them: a later one (after a save, say) keeps the current settings.
        rig.store.apply(1 + curved == c.selected ? 0 : 1 + curved);
        const PackedParams current = rig.params.record;
        rig.store.fill(kListId);
        EXPECT_TRUE(SameBytes(current, rig.params.record));
    }
    // Forgotten again: the default entry.
    StoreRig rig;
    rig.store.openOn(unknown.bytes);
    rig.store.openOn(nullptr);
    rig.store.fill(kListId);
    EXPECT_TRUE(SameBytes(Factory("Pink Stone"), rig.params.record));
}

TEST(PresetStore, OpeningListsUserThenFactoryPresetsAndAppliesPinkStone) {
    for (int users : {0, 3}) {
        StoreRig rig;
        std::vector<std::string> expected;
        for (int i = 0; i < users; ++i) {
            const std::string name = "User " + std::to_string(i);
            rig.put(name, UserRecord(30 + i));
            expected.push_back(">" + name);
        }
        for (const std::string& name : FactoryEntries()) expected.push_back(name);
        expected.push_back("SAVE USER PRESET");

        EXPECT_EQ(rig.store.fill(kListId), 1);
        EXPECT_EQ(rig.list.items, expected);
        EXPECT_EQ(rig.store.userCount(), users);
        EXPECT_EQ(rig.store.entryCount(), users + 11);
        EXPECT_EQ(rig.store.listId(), kListId);
        EXPECT_EQ(rig.store.presetIndex(), users + 9);
        EXPECT_EQ(rig.list.selected, users + 9);
        EXPECT_GT(rig.list.focusDrops, 0);

        // The record, the engine's parameters and the controls all hold Pink Stone, and the preview renders it.
        const PackedParams pink = Factory("Pink Stone");
        EXPECT_TRUE(SameBytes(rig.params.record, pink));
        EXPECT_EQ(rig.engine->params[kRadius], 20);
        EXPECT_EQ(rig.engine->params[kShadowIntensity], 80);
        EXPECT_EQ(rig.controls.GetValue(kLightAngle), LightAngleValue(8, 8));
        EXPECT_EQ(uint32_t(rig.controls.GetValue(kTextureId)), 0xA9769B5Fu);
        EXPECT_EQ(rig.controls.GetValue(kFineCutoff), 2);
        EXPECT_TRUE(rig.panel.pending);
        EXPECT_EQ(rig.dialog.repaints, 1);
        EXPECT_TRUE(rig.messages.shown.empty());

        // Filling the same list again does not apply anything.
        rig.params.record = UserRecord(5);
        rig.store.fill(kListId);
        EXPECT_TRUE(SameBytes(rig.params.record, UserRecord(5)));
    }
}

TEST(PresetStore, AnUnprimedPreviewIsNotAskedToRender) {
    StoreRig rig;
    rig.panel.isPrimed = false;
    rig.store.fill(kListId);
    EXPECT_TRUE(SameBytes(rig.params.record, Factory("Pink Stone")));
    EXPECT_EQ(rig.controls.GetValue(kRadius), 20);
    EXPECT_FALSE(rig.panel.pending);
    EXPECT_EQ(rig.dialog.repaints, 0);
}

TEST(PresetStore, DamagedValuesAreListedWithQuestionMarkAndRefusedOnApply) {
    StoreRig rig;
    const PackedParams good = UserRecord(41), other = UserRecord(63);
    PackedParams badSum = UserRecord(17);
    badSum.bytes[10] ^= 0x40;
    PackedParams wrongKind = UserRecord(18);
    wrongKind.bytes[4] = 15;
    wrongKind.bytes[0] = wrongKind.bytes[1] = wrongKind.bytes[2] = wrongKind.bytes[3] = 0;
    const uint32_t sum = RecordChecksum(wrongKind.bytes);
    for (int i = 0; i < 4; ++i) wrongKind.bytes[i] = uint8_t(sum >> (8 * i));

    rig.put("Good", good);
    rig.put("Short", good.bytes, 64);
    rig.registry.writeString(RegistryHive::CurrentUser, kKey, "Text", "not a preset");
    rig.put("Bad sum", badSum);
    rig.put("Wrong kind", wrongKind);
    rig.put("Other", other);
    rig.store.fill(kListId);
    const std::vector<std::string> users(rig.list.items.begin(), rig.list.items.begin() + 6);
    EXPECT_EQ(users, (std::vector<std::string>{">Good", "?Short", "?Text", "?Bad sum", "?Wrong kind", ">Other"}));

    const PackedParams pink = Factory("Pink Stone");
    for (int index : {1, 2, 3, 4}) {
        rig.messages.shown.clear();
        EXPECT_EQ(rig.store.apply(index), 1);
        ASSERT_EQ(rig.messages.shown.size(), 1u) << index;
        const RecordedMessages::Shown& m = rig.messages.shown[0];
        EXPECT_EQ(m.text, kNotValid);
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.icon, MessageIcon::Error);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_EQ(m.owner, kOwner);
        EXPECT_TRUE(SameBytes(rig.params.record, pink)) << index;  // the settings stay
        EXPECT_EQ(rig.store.presetIndex(), index);
        EXPECT_EQ(rig.list.selected, index);
    }
    rig.messages.shown.clear();
    rig.store.apply(5);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(SameBytes(rig.params.record, other));
    EXPECT_EQ(rig.controls.GetValue(kRadius), 63);
}

TEST(PresetStore, SavingStoresTheCleanedNameInBothHivesAndSelectsIt) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"  Stone  ", "  Stone"}, {">Marble", "Marble"}, {"?Slate ", "Slate"}};
    for (const auto& c : cases) {
        StoreRig rig;
        rig.store.fill(kListId);
        // The settings of the last preview, packed but not yet sealed.
        EffectParams p = DefaultEffectParams();
        p[kRadius] = 77;
        rig.params.record = PackedParams();
        PackAll(kParamLayout, p, rig.params.record);
        const PackedParams settings = rig.params.record;

        rig.prompted(c.typed, false);
        ASSERT_EQ(rig.prompt.calls.size(), 1u);
        EXPECT_EQ(rig.prompt.calls[0].key, kKey);
        EXPECT_EQ(rig.prompt.calls[0].recordLength, 128);
        EXPECT_EQ(rig.prompt.calls[0].suggested, "Pink Stone");

        EXPECT_EQ(rig.registry.valueNames(RegistryHive::CurrentUser, kKey), std::vector<std::string>{c.stored});
        EXPECT_EQ(rig.registry.valueNames(RegistryHive::LocalMachine, kKey), std::vector<std::string>{c.stored});
        const std::vector<uint8_t> user = rig.stored(RegistryHive::CurrentUser, c.stored);
        ASSERT_EQ(user.size(), kRecordLength);
        EXPECT_TRUE(IsValidRecord(user.data()));
        EXPECT_EQ(user[5], 1);
        EXPECT_EQ(0, std::memcmp(user.data() + 6, settings.bytes + 6, kRecordLength - 6));
        EXPECT_EQ(user, rig.stored(RegistryHive::LocalMachine, c.stored));

        EXPECT_EQ(rig.list.items[0], std::string(">") + c.stored);
        EXPECT_EQ(rig.list.items[1], "Alien Skin");
        EXPECT_EQ(rig.store.presetIndex(), 0);
        EXPECT_EQ(rig.list.selected, 0);
        EXPECT_TRUE(SameSettings(rig.params.record, settings));  // the current settings stay as they are
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(PresetStore, SavingUnderAnExistingNameOverwritesItInBothHives) {
    StoreRig rig;
    rig.put("First", UserRecord(3));
    rig.put("Stone", UserRecord(10));
    rig.store.fill(kListId);
    rig.params.record = UserRecord(90);
    rig.store.save("STONE");  // names compare without regard to letter case
    EXPECT_TRUE(SameBytes(UserRecord(90), rig.stored(RegistryHive::CurrentUser, "Stone")));
    EXPECT_TRUE(SameBytes(UserRecord(90), rig.stored(RegistryHive::LocalMachine, "Stone")));
    EXPECT_TRUE(SameBytes(UserRecord(3), rig.stored(RegistryHive::CurrentUser, "First")));
    EXPECT_EQ(rig.store.userCount(), 2);
    EXPECT_EQ(rig.store.presetIndex(), 1);
    EXPECT_EQ(rig.list.selected, 1);
    EXPECT_EQ(rig.list.items[1], ">Stone");
}

TEST(PresetStore, NamesThatCleanToNothingOrCannotBeListedAreNotSaved) {
    const std::string tooLong(128, 'L');
    for (const char* typed : {"   ", ">", "?", ">   ", "?  ", tooLong.c_str()}) {
        StoreRig rig;
        rig.put("Kept", UserRecord(12));
        rig.store.fill(kListId);
        const std::vector<std::string> listed = rig.list.items;
        const PackedParams before = rig.params.record;

        rig.prompted(typed, false);
        rig.store.save(typed);
        rig.store.save("");
        EXPECT_EQ(rig.registry.valueNames(RegistryHive::CurrentUser, kKey), std::vector<std::string>{"Kept"}) << typed;
        EXPECT_EQ(rig.registry.valueNames(RegistryHive::LocalMachine, kKey), std::vector<std::string>{"Kept"});
        EXPECT_FALSE(rig.has(RegistryHive::CurrentUser, ""));  // the key's unnamed value
        EXPECT_EQ(rig.list.items, listed);
        EXPECT_EQ(rig.store.presetIndex(), 10);
        EXPECT_TRUE(SameBytes(rig.params.record, before));
    }
}

TEST(PresetStore, DeletingTheLastUserPresetAppliesAlienSkin) {
    StoreRig rig;
    rig.put("Only", UserRecord(21));
    rig.store.fill(kListId);
    rig.prompted("Only", true);
    EXPECT_FALSE(rig.has(RegistryHive::CurrentUser, "Only"));
    EXPECT_FALSE(rig.has(RegistryHive::LocalMachine, "Only"));
    EXPECT_EQ(rig.store.userCount(), 0);
    EXPECT_EQ(rig.list.items.front(), "Alien Skin");
    EXPECT_EQ(rig.store.presetIndex(), 0);
    EXPECT_EQ(rig.list.selected, 0);
    EXPECT_TRUE(SameBytes(rig.params.record, Factory("Alien Skin")));
    EXPECT_EQ(rig.controls.GetValue(kRadius), 50);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(PresetStore, DeletingOneOfTwoAppliesTheRemainingOne) {
    StoreRig rig;
    rig.put("Alpha", UserRecord(31));
    rig.put("Beta", UserRecord(32));
    rig.store.fill(kListId);
    rig.store.remove("Alpha");
    EXPECT_EQ(rig.list.items.front(), ">Beta");
    EXPECT_EQ(rig.store.presetIndex(), 0);
    EXPECT_TRUE(SameBytes(rig.params.record, UserRecord(32)));
}

TEST(PresetStore, DeletionUsesTheNameAsGiven) {
    StoreRig rig;
    rig.store.fill(kListId);
    rig.store.save(">Marble");
    ASSERT_TRUE(rig.has(RegistryHive::CurrentUser, "Marble"));
    const std::vector<std::string> listed = rig.list.items;
    const int index = rig.store.presetIndex();
    rig.prompted(">Marble", true);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, kUnableToLocate);
    EXPECT_EQ(rig.messages.shown[0].caption, "Error");
    EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(rig.messages.shown[0].owner, kOwner);
    EXPECT_TRUE(rig.has(RegistryHive::CurrentUser, "Marble"));
    EXPECT_TRUE(rig.has(RegistryHive::LocalMachine, "Marble"));
    EXPECT_EQ(rig.list.items, listed);
    EXPECT_EQ(rig.store.presetIndex(), index);
}

TEST(PresetStore, OnlyTheUsersOwnValueCountsAsTheirPreset) {
    // A machine-wide copy alone: the user is told, and the copy is removed all the same.
    StoreRig rig;
    rig.registry.writeBinary(RegistryHive::LocalMachine, kKey, "Ghost", UserRecord(8).bytes, kRecordLength);
    rig.store.fill(kListId);
    const std::vector<std::string> listed = rig.list.items;
    const PackedParams before = rig.params.record;
    rig.store.remove("Ghost");
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, kUnableToLocate);
    EXPECT_FALSE(rig.has(RegistryHive::LocalMachine, "Ghost"));
    EXPECT_EQ(rig.list.items, listed);
    EXPECT_EQ(rig.store.presetIndex(), 9);
    EXPECT_TRUE(SameBytes(rig.params.record, before));

    // The user's value alone is their preset, deleted without a message.
    rig.registry.writeBinary(RegistryHive::CurrentUser, kKey, "Mine", UserRecord(9).bytes, kRecordLength);
    rig.store.fill(kListId);
    rig.messages.shown.clear();
    rig.store.remove("Mine");
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_FALSE(rig.has(RegistryHive::CurrentUser, "Mine"));
    EXPECT_TRUE(SameBytes(rig.params.record, Factory("Alien Skin")));
}

TEST(PresetStore, TheListingStopsAtAThousandValues) {
    StoreRig rig;
    char name[16];
    for (int i = 0; i <= 1000; ++i) {
        std::snprintf(name, sizeof name, "P%04d", i);
        rig.put(name, UserRecord(i).bytes, kRecordLength, false);
    }
    rig.store.fill(kListId);
    EXPECT_EQ(rig.store.userCount(), 1000);
    EXPECT_EQ(rig.list.items[999], ">P0999");
    EXPECT_EQ(rig.list.items[1000], "Alien Skin");
    EXPECT_EQ(rig.store.presetIndex(), 1009);
    EXPECT_EQ(rig.list.items[1009], "Pink Stone");
}

TEST(PresetStore, AValueTooLongToListEndsTheListing) {
    const PackedParams valid = UserRecord(44);
    std::vector<uint8_t> longData(valid.bytes, valid.bytes + kRecordLength);
    longData.push_back(0);
    const struct {
        std::string name;
        std::vector<uint8_t> data;
        bool listed;
    } cases[] = {
        {std::string(127, 'n'), std::vector<uint8_t>(valid.bytes, valid.bytes + kRecordLength), true},
        {std::string(128, 'n'), std::vector<uint8_t>(valid.bytes, valid.bytes + kRecordLength), false},
        {"Long data", longData, false},
    };
    for (const auto& c : cases) {
        StoreRig rig;
        rig.put("Before", UserRecord(1));
        rig.put(c.name, c.data.data(), c.data.size());
        rig.put("After", UserRecord(2));
        rig.store.fill(kListId);
        if (c.listed) {
            EXPECT_EQ(rig.store.userCount(), 3) << c.name;
            EXPECT_EQ(rig.list.items[1], ">" + c.name);
        } else {
            EXPECT_EQ(rig.store.userCount(), 1) << c.name;
            EXPECT_EQ(rig.list.items[1], "Alien Skin");
        }
    }
}

TEST(PresetStore, AFactoryEntryNeverAppliesAValueTheListingDidNotShow) {
    // The listing ends at the over-long third value, so "Hidden" is not listed; the entries at its position and
    // after are the factory presets.
    StoreRig rig;
    rig.put("A", UserRecord(1));
    rig.put("B", UserRecord(2));
    rig.put(std::string(130, 'x'), UserRecord(3));
    rig.put("Hidden", UserRecord(55));
    rig.store.fill(kListId);
    ASSERT_EQ(rig.store.userCount(), 2);
    ASSERT_EQ(rig.list.items[2], "Alien Skin");
    ASSERT_EQ(rig.list.items[3], "Cellular");
    EXPECT_EQ(rig.store.apply(3), 1);
    EXPECT_TRUE(SameBytes(rig.params.record, Factory("Cellular")));
    EXPECT_EQ(rig.store.presetIndex(), 3);
    EXPECT_EQ(rig.store.apply(2), 1);
    EXPECT_TRUE(SameBytes(rig.params.record, Factory("Alien Skin")));
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.prompt.calls.empty());
}

TEST(PresetStore, ThePromptSuggestsTheEntryLastApplied) {
    const std::string longName = "An Unusually Long Preset Name";
    StoreRig rig;
    rig.put(longName, UserRecord(6));
    rig.store.fill(kListId);
    rig.prompted("", false);  // after opening: Pink Stone
    rig.store.apply(0);
    rig.prompted("", false);  // a user preset: its list text, at most 23 characters
    ASSERT_EQ(rig.prompt.calls.size(), 2u);
    EXPECT_EQ(rig.prompt.calls[0].suggested, "Pink Stone");
    EXPECT_EQ(rig.prompt.calls[1].suggested, (">" + longName).substr(0, 23));
    // An empty answer changes nothing, and the list shows the preset last applied again.
    EXPECT_EQ(rig.list.selected, 0);
    EXPECT_TRUE(SameBytes(UserRecord(6), rig.stored(RegistryHive::CurrentUser, longName)));
}

TEST(PresetStore, AfterAFailedSaveThereIsNoSuggestedName) {
    StoreRig rig;
    rig.store.fill(kListId);
    rig.registry.refuseCurrentUser = true;
    rig.prompted("Stone", false);
    EXPECT_EQ(rig.store.userCount(), 0);
    EXPECT_EQ(rig.store.presetIndex(), -1);
    EXPECT_EQ(rig.list.selected, -1);
    rig.prompted("", false);
    ASSERT_EQ(rig.prompt.calls.size(), 2u);
    EXPECT_EQ(rig.prompt.calls[0].suggested, "Pink Stone");
    EXPECT_EQ(rig.prompt.calls[1].suggested, "");
    EXPECT_EQ(rig.list.selected, -1);
}

TEST(PresetStore, ASaveTheUsersHiveRefusesIsSaid) {
    // Only the user's own value makes the preset; the machine-wide copy is refused to users without the rights.
    const struct {
        bool refuseCurrentUser, refuseLocalMachine, said;
    } cases[] = {{true, false, true}, {true, true, true}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        StoreRig rig;
        rig.store.fill(kListId);
        rig.registry.refuseCurrentUser = c.refuseCurrentUser;
        rig.registry.refuseLocalMachine = c.refuseLocalMachine;
        rig.prompted("Stone", false);
        SCOPED_TRACE(testing::Message() << c.refuseCurrentUser << c.refuseLocalMachine);
        EXPECT_EQ(rig.has(RegistryHive::CurrentUser, "Stone"), !c.refuseCurrentUser);
        if (!c.said) {
            EXPECT_TRUE(rig.messages.shown.empty());
            EXPECT_EQ(rig.list.items[0], ">Stone");
            continue;
        }
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0].text, "The preset could not be saved.");
        EXPECT_EQ(rig.messages.shown[0].caption, "Error");
        EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(rig.messages.shown[0].owner, kOwner);
        EXPECT_EQ(rig.store.userCount(), 0);
    }
}

TEST(PresetStore, WithoutAListOnlyUserEntriesApply) {
    RefusingRegistry registry;
    registry.writeBinary(RegistryHive::CurrentUser, kKey, "Solo", UserRecord(70).bytes, kRecordLength);
    ParamStore params;
    PresetStore store(params, registry);
    EXPECT_EQ(store.fill(kListId), 1);
    EXPECT_EQ(store.entryCount(), 12);
    EXPECT_TRUE(SameBytes(params.record, PackedParams()));  // the default entry is a factory preset
    EXPECT_EQ(store.apply(1), 0);
    EXPECT_EQ(store.apply(0), 1);
    EXPECT_TRUE(SameBytes(params.record, UserRecord(70)));
    EXPECT_EQ(store.apply(99), 0);
}

TEST(PresetStore, RememberedFolders) {
    RefusingRegistry registry;
    WriteFolderSetting(registry, "PresetsExportDir", "C:\\Exports\\");
    for (RegistryHive hive : {RegistryHive::CurrentUser, RegistryHive::LocalMachine}) {
        std::string value;
        EXPECT_TRUE(registry.readString(hive, "Software\\Corvendale", "PresetsExportDir", value));
        EXPECT_EQ(value, "C:\\Exports\\");
    }
    EXPECT_EQ(ReadFolderSetting(registry, "PresetsExportDir"), "C:\\Exports\\");
    // Read from the current user's hive only.
    registry.writeString(RegistryHive::LocalMachine, "Software\\Corvendale", "TexturesImportDir", "D:\\In\\");
    EXPECT_EQ(ReadFolderSetting(registry, "TexturesImportDir"), "");
    EXPECT_EQ(ReadFolderSetting(registry, "TexturesExportDir"), "");
}

}  // namespace
}  // namespace velquor::test
