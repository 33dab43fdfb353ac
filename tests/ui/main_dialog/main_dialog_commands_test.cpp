// The main dialog's commands: the preset list (default entry, picks, saving and deleting through the prompt), undo
// and redo along a worked sequence, the four resets, the four random commands, the preview toggle, and clicks that
// arrive while a preview renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/dialog_mode.h"
#include "engine/packed_params.h"
#include "presets/factory_presets.h"
#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "tests/ui/skin_test_window.h"
#include "ui/skin/angle_dial.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_message.h"

namespace velquor {
namespace {

using testing::DialogStep;
using testing::MainDialogHarness;

// Registry key under which the user presets live as named binary values; the tests write and read
// it in both the current-user and the local-machine hive.
const char kSettingsKey[] = "Software\\Corvendale\\Velquor";

// The list the dialog shows when no user preset exists: the factory display names in order, then
// the save entry as the last row, so its index equals the number of factory presets.
std::vector<std::string> FactoryEntries() {
    std::vector<std::string> entries = FactoryPresetDisplayNames();
    entries.push_back(kSavePresetEntry);
    return entries;
}

// The parameters of a factory preset as the dialog shows them. The texture ids are left out: ids the test library
// does not hold become the placeholder's when the preview selects them.
void ExpectPreset(const EffectParams& shown, const char* name) {
    EffectParams preset;
    // ASSERT_TRUE inside this helper returns only from the helper, so a preset name that fails to
    // load ends the comparison but not the calling test.
    ASSERT_TRUE(LoadFactoryPresetParams(name, preset));
    for (int k = 0; k < kEffectParamCount; ++k) {
        if (k == kTextureId || k == kPatternId || k == kTextureSelector || k == kPatternSelector) continue;
        EXPECT_EQ(shown[k], preset[k]) << name << ", parameter " << ParamIdentifier(k);
    }
}

// Reads every parameter back from the dialog's controls, index by index: what the dialog shows, as
// opposed to testing::Unpacked(h.store), which gives what the preview last rendered.
EffectParams ControlValues(MainDialogSession& s) {
    EffectParams p;
    for (int k = 0; k < kEffectParamCount; ++k) p[k] = testing::ControlValue(s, k);
    return p;
}

// Packs a factory preset into the raw bytes stored in the registry, always kRecordLength long;
// EXPECT rather than ASSERT, so an unknown name still yields a record while the test is marked
// failed.
std::vector<uint8_t> Record(const char* name) {
    PackedParams record;
    EXPECT_TRUE(LoadFactoryPreset(name, record));
    return std::vector<uint8_t>(record.bytes, record.bytes + kRecordLength);
}

// Values are copied out inside the step because the session exists only while Run executes its
// steps; the step then cancels so Run returns.
TEST(MainDialogPresets, DefaultEntryWithoutUserPresets) {
    MainDialogHarness h;
    std::vector<std::string> entries;
    int selection = -1, presetIndex = -1;
    EffectParams shown;
    h.Run({[&](MainDialogSession& s) {
        entries = testing::ListEntries(s);
        selection = testing::ListSelection(s);
        presetIndex = s.presets.presetIndex();
        shown = ControlValues(s);
        testing::Key(s, IDCANCEL);
    }});
    EXPECT_EQ(entries, FactoryEntries());
    // With no user rows ahead of the factory names, the list index and the preset index agree:
    // both are 9, the Pink Stone row.
    EXPECT_EQ(selection, 9);
    EXPECT_EQ(presetIndex, 9);
    ExpectPreset(shown, "Pink Stone");
}

// User rows come first, the valid one prefixed ">" and the damaged one "?", which pushes the Pink
// Stone row from 9 to 11. Row 1 (damaged) is picked first, then row 0 (valid); the valid one is
// checked one step later, after its preview has rendered.
TEST(MainDialogPresets, UserPresetsValidAndDamaged) {
    MainDialogHarness h;
    const std::vector<uint8_t> mine = Record("Alien Skin");
    // 64 bytes of one repeated value: not a record the dialog accepts, so it is listed as damaged.
    const std::vector<uint8_t> broken(64, 7);
    h.registry.writeBinary(RegistryHive::CurrentUser, kSettingsKey, "Mine", mine.data(), mine.size());
    h.registry.writeBinary(RegistryHive::CurrentUser, kSettingsKey, "Broken", broken.data(), broken.size());
    std::vector<std::string> entries;
    int selection = -1;
    EffectParams atOpen, afterBroken, afterMine;
    h.Run({[&](MainDialogSession& s) {
               entries = testing::ListEntries(s);
               selection = testing::ListSelection(s);
               atOpen = ControlValues(s);
               testing::PickPreset(s, 1);
           },
           [&](MainDialogSession& s) {
               afterBroken = ControlValues(s);
               testing::PickPreset(s, 0);
           },
           [&](MainDialogSession& s) {
               afterMine = testing::Unpacked(h.store);
               testing::Key(s, IDCANCEL);
           }});
    std::vector<std::string> expected = {">Mine", "?Broken"};
    for (const std::string& e : FactoryEntries()) expected.push_back(e);
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(selection, 11);  // Pink Stone, two places before the end of the presets
    ExpectPreset(atOpen, "Pink Stone");
    ExpectPreset(afterBroken, "Pink Stone");  // the damaged one changes nothing...
    ASSERT_EQ(h.messages.shown.size(), 1u);  // ...but says so
    // The text is compared exactly, trailing spaces included.
    EXPECT_EQ(h.messages.shown[0].text, "Not Valid Preset         ");
    EXPECT_EQ(h.messages.shown[0].caption, "Error");
    EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Error);
    ExpectPreset(afterMine, "Alien Skin");
}

// The controls change at once on the pick, but the rendered store is read only in the next step,
// after the preview has run; the pick adds exactly one history step.
TEST(MainDialogPresets, PickingAnEntryAppliesAndRenders) {
    MainDialogHarness h;
    EffectParams controls, rendered;
    int historyBefore = 0, historyAfter = 0;
    h.Run({[&](MainDialogSession& s) {
               historyBefore = h.engine->historyIndex;
               testing::PickPreset(s, 7);  // Metallic
               controls = ControlValues(s);
           },
           [&](MainDialogSession& s) {  // the preview has rendered it since
               rendered = testing::Unpacked(h.store);
               historyAfter = h.engine->historyIndex;
               testing::Key(s, IDOK);
           }});
    ExpectPreset(controls, "Metallic");
    ExpectPreset(rendered, "Metallic");
    EXPECT_EQ(historyAfter, historyBefore + 1);
}

TEST(MainDialogPresets, SaveAndDeleteThroughThePrompt) {
    MainDialogHarness h;
    // The prompt fake hands out its answers in order: the first pick of the last row saves under
    // "Mine", the second deletes it.
    h.prompt.answers = {{"Mine", false}, {"Mine", true}};
    std::vector<std::string> afterSave, afterDelete;
    int selectionAfterSave = -1;
    std::vector<uint8_t> savedUser, savedMachine;
    EffectParams afterDeleteParams;
    h.Run({[&](MainDialogSession& s) {
               testing::SetControl(s, kRadius, 33);
               testing::SetControl(s, kNoise, 44);
               // Rendering before the save puts radius 33 and noise 44 into the last preview,
               // which is what the saved record is checked to hold.
               testing::SendCommand(s, 2000);
               // Without user rows the save entry is at index 11; once "Mine" is inserted at row 0
               // it moves to 12, which is why the second step picks 12.
               testing::PickPreset(s, 11);  // "SAVE USER PRESET"
               afterSave = testing::ListEntries(s);
               selectionAfterSave = testing::ListSelection(s);
               h.registry.readBinary(RegistryHive::CurrentUser, kSettingsKey, "Mine", savedUser);
               h.registry.readBinary(RegistryHive::LocalMachine, kSettingsKey, "Mine", savedMachine);
           },
           [&](MainDialogSession& s) {
               testing::PickPreset(s, 12);  // the last entry again; now the prompt asks to delete
               afterDelete = testing::ListEntries(s);
               afterDeleteParams = testing::Unpacked(h.store);
               testing::Key(s, IDCANCEL);
           }});
    ASSERT_EQ(h.prompt.suggested.size(), 2u);
    EXPECT_EQ(h.prompt.suggested[0], "Pink Stone");  // the entry last applied
    std::vector<std::string> expected = {">Mine"};
    for (const std::string& e : FactoryEntries()) expected.push_back(e);
    EXPECT_EQ(afterSave, expected);
    EXPECT_EQ(selectionAfterSave, 0);
    ASSERT_EQ(savedUser.size(), size_t(kRecordLength));
    EXPECT_EQ(savedMachine, savedUser);
    PackedParams saved;
    // The size was asserted equal to kRecordLength just above, so the copy fills the record
    // exactly.
    std::copy(savedUser.begin(), savedUser.end(), saved.bytes);
    EffectParams savedParams;
    UnpackAll(kParamLayout, saved, savedParams);
    EXPECT_EQ(savedParams[kRadius], 33);  // the settings of the last preview
    EXPECT_EQ(savedParams[kNoise], 44);

    EXPECT_EQ(afterDelete, FactoryEntries());
    std::vector<uint8_t> gone;
    // readBinary returns false for a value that no longer exists; both hives must have lost
    // "Mine".
    EXPECT_FALSE(h.registry.readBinary(RegistryHive::CurrentUser, kSettingsKey, "Mine", gone));
    EXPECT_FALSE(h.registry.readBinary(RegistryHive::LocalMachine, kSettingsKey, "Mine", gone));
    ExpectPreset(afterDeleteParams, "Alien Skin");  // the first entry after the deletion
}

// The prompt fake fails with an out-of-memory condition while the save entry is handled. The
// dialog must close with the failed-render result -108 after one prompt call, and the global mode
// must be back to Effect.
TEST(MainDialogPresets, AFailureInsideAHandlerEndsTheDialogAsAFailedRender) {
    MainDialogHarness h;
    h.prompt.runsOutOfMemory = true;
    const int16_t result = h.Run({[](MainDialogSession& s) { testing::PickPreset(s, 11); }});
    EXPECT_EQ(h.prompt.suggested.size(), 1u);
    EXPECT_FALSE(h.leftOpen);
    EXPECT_EQ(result, -108);
    EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);
}

// Each look records the history index, the history top and the radius control, giving one row of
// the expected table per look.
TEST(MainDialogHistory, UndoAndRedoAlongAWorkedSequence) {
    MainDialogHarness h;
    struct Seen {
        int index, top, radius;
    };
    std::vector<Seen> seen;
    auto look = [&](MainDialogSession& s) {
        seen.push_back({h.engine->historyIndex, h.engine->historyTop, testing::ControlValue(s, kRadius)});
    };
    // radius is captured by value because the step outlives this call; look and h are captured by
    // reference and live until Run returns.
    auto change = [&](int radius) {
        return [&, radius](MainDialogSession& s) {
            testing::SetControl(s, kRadius, radius);
            testing::SendCommand(s, 2000);
            look(s);
        };
    };
    auto then = [&](int code) {
        return [&, code](MainDialogSession& s) {
            testing::SendCommand(s, code);
        };
    };
    // After two undos the index is 1 with top 3; a redo gives 2. A new change at index 2 then
    // replaces snapshot 3 (radius 45) rather than adding a fourth, so top stays 3.
    h.Run({[&](MainDialogSession& s) { look(s); },  // the first preview: snapshot 1
           change(30), change(60),                   // snapshots 2 and 3
           then(191), look, then(191), look,         // back to 2, then 1
           [&](MainDialogSession& s) { testing::Mouse(s, WM_XBUTTONUP, 300, 300, MAKEWPARAM(0, XBUTTON2)); },
           look,                                     // redo by the second extra button: 2
           change(45),                               // a new branch: snapshot 3 again
           then(192), look,                          // redo at the newest snapshot stays there
           [&](MainDialogSession& s) { testing::Mouse(s, WM_XBUTTONUP, 300, 300, MAKEWPARAM(0, XBUTTON1)); },
           look,                                     // undo by the first extra button: 2
           [&](MainDialogSession& s) {
               // 2006 switches to the viewer; the two undo and the two redo routes that follow
               // must leave index 2, top 3 and radius 30 untouched.
               testing::SendCommand(s, 2006);  // in the viewer, undo and redo do nothing
               testing::SendCommand(s, 191);
               testing::Mouse(s, WM_XBUTTONUP, 300, 300, MAKEWPARAM(0, XBUTTON1));
               testing::SendCommand(s, 192);
               look(s);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    // The radius of the default preset the dialog opens on, seen by the first look.
    const int pink = 20;  // Pink Stone's radius
    const std::vector<Seen> expected = {{1, 1, pink}, {2, 2, 30}, {3, 3, 60}, {2, 3, 30}, {1, 3, pink},
                                        {2, 3, 30},   {3, 3, 45}, {3, 3, 45}, {2, 3, 30}, {2, 3, 30}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_EQ(seen[i].index, expected[i].index);
        EXPECT_EQ(seen[i].top, expected[i].top);
        EXPECT_EQ(seen[i].radius, expected[i].radius);
    }
}

// Values none of the resets writes, so that every reset shows exactly what it touched.
struct Setting {
    // A parameter index and the value a step writes into its control.
    int index, value;
};
const Setting kDistinct[] = {
    {kRadius, 77},          {kShadowIntensity, 11},     {kInclination, 66},         {kSmoothness, 33},
    {kTextureIntensity, 44}, {kRefraction, 88},          {kBackgroundBlur, 12},      {kLightDarkBalance, 13},
    {kNoise, 71},           {kBackgroundHue, 14},       {kBackgroundSaturation, 15}, {kBackgroundBrightness, 16},
    {kTextureScaling, 17},  {kTextureRotation, 18},     {kCavity, 2},               {kCutoffLevel, 61},
    {kFineCutoff, 2},       {kLightAngle, LightAngleValue(25, 50)},
};

// Only sets the controls; nothing is rendered until command 2000 is sent.
void SetDistinct(MainDialogSession& s) {
    for (const Setting& k : kDistinct) testing::SetControl(s, k.index, k.value);
}

// The value the dial reports for a pad position (it snaps positions onto its ring when read).
int DialValue(int x, int y) {
    testing::SkinTestWindow w;
    AngleDial* dial = new AngleDial(&w.context, kSkinDialKnob, RECT{100, 100, 150, 150}, 0, "", 0, "", 2000);
    // The dial reads back a position snapped onto its ring, so the value stored and the value read
    // may differ.
    dial->SetValue(LightAngleValue(x, y));
    return dial->GetValue();
}

TEST(MainDialogCommands, Resets) {
    // The resets are expected to write the dial's own reading of pad position (0, 0), so the
    // expectation follows the dial's snapping rather than the raw LightAngleValue.
    const int angleZero = DialValue(0, 0);
    struct Case {
        int code;
        std::vector<Setting> written;
    } cases[] = {
        {262, {{kTextureScaling, 50}, {kTextureRotation, 50}, {kTextureIntensity, 0}, {kCavity, 0},
               {kBackgroundBlur, 50}, {kBackgroundHue, 50}, {kBackgroundSaturation, 50}, {kBackgroundBrightness, 50},
               {kLightAngle, angleZero}, {kInclination, 50}, {kNoise, 10}, {kRadius, 20}, {kShadowIntensity, 50},
               {kLightDarkBalance, 50}, {kSmoothness, 20}, {kRefraction, 50}, {kCutoffLevel, 0}}},
        {263, {{kTextureScaling, 50}, {kTextureRotation, 50}, {kTextureIntensity, 0}, {kCavity, 0}}},
        {264, {{kLightAngle, angleZero}, {kInclination, 50}, {kNoise, 10}, {kRadius, 20}, {kShadowIntensity, 50},
               {kLightDarkBalance, 50}, {kSmoothness, 20}, {kRefraction, 50}, {kCutoffLevel, 0}}},
        {265, {{kBackgroundBlur, 50}, {kBackgroundHue, 50}, {kBackgroundSaturation, 50}, {kBackgroundBrightness, 50}}},
    };
    // One dialog: before each reset the controls take values that no reset writes, and are rendered.
    MainDialogHarness h;
    // Each step captures its case by reference; cases lives for the whole test, so the reference
    // still holds when Run executes the steps.
    std::vector<DialogStep> steps;
    for (const Case& k : cases)
        steps.push_back([&h, &k](MainDialogSession& s) {
            SCOPED_TRACE("reset " + std::to_string(k.code));
            SetDistinct(s);
            testing::SendCommand(s, 2000);
            const EffectParams before = testing::Unpacked(h.store);
            const int history = h.engine->historyIndex;
            testing::SendCommand(s, k.code);
            // The store is read in the same step as the reset, so the reset must have rendered
            // before SendCommand returns.
            const EffectParams rendered = testing::Unpacked(h.store);  // the common tail rendered at once
            EXPECT_EQ(h.engine->historyIndex, history + 1);
            EffectParams expected = before;
            for (const Setting& w : k.written) expected[w.index] = w.value;
            // Every parameter the reset does not list must keep the value that was rendered before
            // it, both in the store and in the controls.
            for (int p = 0; p < kEffectParamCount; ++p)
                EXPECT_EQ(rendered[p], expected[p]) << "parameter " << ParamIdentifier(p);
            for (int p = 0; p < kEffectParamCount; ++p) EXPECT_EQ(testing::ControlValue(s, p), expected[p]);
        });
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
}

// Group sentinels outside every random range: a parameter a command leaves alone keeps its sentinel.
const Setting kSentinels[] = {
    {kRadius, 99},          {kNoise, 99},           {kInclination, 1},        {kShadowIntensity, 99},
    {kLightDarkBalance, 95}, {kSmoothness, 99},      {kRefraction, 99},        {kTextureIntensity, 35},
    {kTextureScaling, 90},  {kTextureRotation, 60}, {kBackgroundBlur, 10},    {kBackgroundHue, 3},
    {kBackgroundSaturation, 10}, {kBackgroundBrightness, 90}, {kCutoffLevel, 61}, {kFineCutoff, 2},
};

// Both bounds are inclusive.
bool In(int v, int low, int high) { return v >= low && v <= high; }

// Four rounds of the four codes make sixteen steps, each starting from the sentinels, so every
// round checks a fresh random draw.
TEST(MainDialogCommands, RandomCommandsStayInTheirRanges) {
    MainDialogHarness h;
    std::set<uint32_t> textureIds;
    // Only library entries from index 2 onward are accepted as random texture or pattern ids.
    for (int i = 2; i < h.library->count(); ++i) textureIds.insert(h.library->entry(i)->id());
    const int codes[] = {197, 198, 199, 200};
    std::vector<DialogStep> steps;
    for (int round = 0; round < 4; ++round)
        for (int code : codes)
            steps.push_back([&, code](MainDialogSession& s) {
                SCOPED_TRACE("command " + std::to_string(code));
                for (const Setting& k : kSentinels) testing::SetControl(s, k.index, k.value);
                testing::SendCommand(s, 2000);
                const EffectParams before = testing::Unpacked(h.store);
                const int history = h.engine->historyIndex;
                testing::SendCommand(s, code);
                const EffectParams p = testing::Unpacked(h.store);
                EXPECT_EQ(h.engine->historyIndex, history + 1);  // one step, rendered by the common tail
                EXPECT_EQ(p[kCutoffLevel], 61);
                EXPECT_EQ(p[kFineCutoff], 2);
                EXPECT_EQ(p[kPreview], before[kPreview]);
                EXPECT_EQ(p[kCutoffColor], before[kCutoffColor]);

                // Which groups each code changes, as asserted here: 197 changes texture, local and
                // background values, 198 only texture, 199 only local, 200 only background.
                const bool texture = code == 197 || code == 198;
                const bool local = code == 197 || code == 199;
                const bool background = code == 197 || code == 200;
                if (texture) {
                    // 198 keeps a texture intensity that is not zero, and the sentinel is 35; see
                    // the test of 198 from an intensity of zero below.
                    if (code == 198) {
                        EXPECT_EQ(p[kTextureIntensity], 35);
                    } else {
                        EXPECT_TRUE(In(p[kTextureIntensity], 1, 20)) << p[kTextureIntensity];
                    }
                    EXPECT_TRUE(In(p[kTextureScaling], 25, 50)) << p[kTextureScaling];
                    EXPECT_TRUE(p[kTextureRotation] % 25 == 0 && In(p[kTextureRotation], 0, 100));
                    EXPECT_TRUE(p[kCavity] == 0 || p[kCavity] == 2);
                    EXPECT_EQ(textureIds.count(uint32_t(p[kTextureId])), 1u);
                } else {
                    EXPECT_EQ(p[kTextureIntensity], 35);
                    EXPECT_EQ(p[kTextureScaling], 90);
                    EXPECT_EQ(p[kTextureRotation], 60);
                    EXPECT_EQ(p[kTextureId], before[kTextureId]);
                }
                if (local) {
                    EXPECT_TRUE(In(p[kInclination], 5, 100));
                    EXPECT_TRUE(In(p[kNoise], 10, 60));
                    EXPECT_TRUE(In(p[kRadius], 5, 60));
                    EXPECT_TRUE(In(p[kShadowIntensity], 5, 80));
                    EXPECT_TRUE(In(p[kLightDarkBalance], 30, 70));
                    EXPECT_TRUE(In(p[kRefraction], 10, 60));
                    // The upper bound of smoothness is the refraction drawn by the same command,
                    // so smoothness never exceeds refraction.
                    EXPECT_TRUE(In(p[kSmoothness], 5, p[kRefraction]));
                } else {
                    EXPECT_EQ(p[kRadius], 99);
                    EXPECT_EQ(p[kNoise], 99);
                    EXPECT_EQ(p[kInclination], 1);
                    EXPECT_EQ(p[kSmoothness], 99);
                    // The light angle is not range-checked when local values change, only required
                    // to stay put when they do not.
                    EXPECT_EQ(p[kLightAngle], before[kLightAngle]);
                }
                if (background) {
                    // The background blur is not drawn at random: it is set to exactly 50.
                    EXPECT_EQ(p[kBackgroundBlur], 50);
                    EXPECT_TRUE(In(p[kBackgroundHue], 0, 100));
                    EXPECT_TRUE(In(p[kBackgroundSaturation], 50, 100));
                    EXPECT_TRUE(In(p[kBackgroundBrightness], 25, 75));
                    EXPECT_EQ(textureIds.count(uint32_t(p[kPatternId])), 1u);
                } else {
                    EXPECT_EQ(p[kBackgroundBlur], 10);
                    EXPECT_EQ(p[kBackgroundSaturation], 10);
                    EXPECT_EQ(p[kBackgroundBrightness], 90);
                    EXPECT_EQ(p[kPatternId], before[kPatternId]);
                }
            });
    steps.push_back([](MainDialogSession& s) {
        // A random command in the viewer closes it, like every command that renders.
        testing::SendCommand(s, 2006);
        // The mode is checked right after the command, so leaving the viewer happens within the
        // command itself.
        testing::SendCommand(s, 199);
        EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);
        testing::Key(s, IDCANCEL);
    });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
}

// From an intensity of 0, 198 sets 50; from 40 it keeps 40.
TEST(MainDialogCommands, RandomTexturesKeepsOrSetsTheIntensity) {
    MainDialogHarness h;
    int fromZero = -1, fromForty = -1;
    h.Run({[&](MainDialogSession& s) {
        testing::SetControl(s, kTextureIntensity, 0);
        testing::SendCommand(s, 198);
        fromZero = testing::ControlValue(s, kTextureIntensity);
        testing::SetControl(s, kTextureIntensity, 40);
        testing::SendCommand(s, 198);
        fromForty = testing::ControlValue(s, kTextureIntensity);
        testing::Key(s, IDCANCEL);
    }});
    EXPECT_EQ(fromZero, 50);
    EXPECT_EQ(fromForty, 40);
}

// Turning the preview off with 2300 keeps the control at 0; the next value change brings it back
// as 2.
TEST(MainDialogCommands, PreviewToggleOffStaysOffForOneRender) {
    MainDialogHarness h;
    int afterOff = -1, afterNextChange = -1;
    h.Run({[&](MainDialogSession& s) {
        testing::SetControl(s, kPreview, 0);
        testing::SendCommand(s, 2300);
        afterOff = testing::ControlValue(s, kPreview);
        testing::SetControl(s, kRadius, 70);
        testing::SendCommand(s, 2000);  // the next change switches the preview back on
        afterNextChange = testing::ControlValue(s, kPreview);
        testing::Key(s, IDCANCEL);
    }});
    EXPECT_EQ(afterOff, 0);
    EXPECT_EQ(afterNextChange, 2);
}

TEST(MainDialogCommands, ActionClickDuringARenderIsKept) {
    // Apply is clicked while a preview renders: the render's interrupt poll must leave it queued, and the dialog
    // applies once the render is done. No further step closes the dialog.
    MainDialogHarness h;
    int rendered = -1;
    const int16_t result = h.Run({[&](MainDialogSession& s) {
        testing::SetControl(s, kRadius, 77);
        // Both posted commands are queued behind the SendCommand below, so they arrive during its
        // render: the poll drops the value notification and leaves command 1 in place.
        testing::PostCommand(s, 2000);  // a value notification ahead of the click: dropped by the poll
        testing::PostCommand(s, 1);
        testing::SendCommand(s, 2000);
        rendered = testing::Unpacked(h.store)[kRadius];
    }});
    EXPECT_EQ(rendered, 77);
    EXPECT_FALSE(h.leftOpen);
    // Result 0 with the dialog closed: the queued command 1 ends the dialog after the render, with
    // no further step.
    EXPECT_EQ(result, 0);
}

TEST(MainDialogCommands, HelpAndTheEditorsFileCommandsLeaveTheDialogAsItIs) {
    MainDialogHarness h;
    h.Run({[](MainDialogSession& s) {
               testing::Mouse(s, WM_HELP, 0, 0);
               testing::SendCommand(s, 215);
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);
               testing::SendCommand(s, 2006);
           },
           [](MainDialogSession& s) { testing::Mouse(s, WM_RBUTTONDOWN, testing::CellPoint(2).x, testing::CellPoint(2).y); },
           [&h](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               // The removal's question is answered Cancel and the file dialogs are cancelled. (A successful add
               // goes back to the viewer: main_dialog_editor_test.cpp.)
               h.messages.answers = {MessageAnswer::Cancel};
               // Each of these commands meets either the Cancel answer or a cancelled file dialog,
               // and each must leave the mode at Editor.
               for (int code : {219, 222, 223, 2100}) {
                   testing::SendCommand(s, code);
                   EXPECT_EQ(CurrentDialogMode(), DialogMode::Editor) << code;
               }
               testing::Key(s, IDOK);  // applies from the editor
           }});
    EXPECT_FALSE(h.leftOpen);
    EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);
}

}  // namespace
}  // namespace velquor
