// The preset-name prompt driven through real messages: typed names, Enter and Escape, the four buttons, the list of
// user presets, and the Export button writing its registry script.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/file_registry.h"
#include "platform/file_system.h"
#include "presets/preset_export.h"
#include "tests/presets/export_fakes.h"
#include "tests/textures/texture_fixtures.h"
#include "tests/ui/scaled_window_probe.h"
#include "ui/dialogs/preset_name_dialog.h"
#include "ui/skin/scaled_dialog.h"
#include "ui/skin/skin_resources.h"

namespace velquor {
namespace {

constexpr char kKey[] = "Software\\Corvendale\\Velquor";
constexpr UINT_PTR kWatchdog = 77;

// What the test does to the open dialog, in order: each step posts messages that the dialog's own loop handles.
struct Step {
    enum Kind { Type, SetText, Click, Key } kind;
    std::string text;  // Type, SetText
    int button = 0;    // Click: a PresetNameDialog code; Key: a virtual key
};

struct Seen {
    bool opened = false;
    std::string initialText;
    std::vector<std::string> listed;
    RECT box = {};
    bool watchdogFired = false;
};

Seen* g_seen = nullptr;

void CALLBACK Watchdog(HWND window, UINT, UINT_PTR, DWORD) {
    KillTimer(window, kWatchdog);
    if (g_seen) g_seen->watchdogFired = true;
    EndDialog(window, -1);
}

// Where a button sits, from the name box's corner (L, T).
POINT ButtonCentre(const RECT& box, int code) {
    const int L = box.left, T = box.top;
    switch (code) {
        case PresetNameDialog::kExport: return {4 + 18, 4 + 10};
        case PresetNameDialog::kDelete: return {L - 45 + 28, T + 28 + 10};
        case PresetNameDialog::kCancel: return {L + 35 + 29, T + 28 + 10};
        default: return {L + 105 + 23, T + 28 + 10};
    }
}

PresetPromptResult Drive(Registry& registry, const char* suggested, const std::vector<Step>& steps, Seen& seen) {
    SetSkinResourceModule(GetModuleHandleA(nullptr));
    PresetNameDialog dialog(GetModuleHandleA(nullptr), nullptr, registry);
    g_seen = &seen;
    dialog.onOpen = [&](HWND window) {
        seen.opened = true;
        HWND box = GetDlgItem(window, PresetNameDialog::kNameBoxId);
        char text[256] = {};
        GetWindowTextA(box, text, sizeof text);
        seen.initialText = text;
        const int n = int(SendMessageA(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            seen.listed.push_back(text);
        }
        GetWindowRect(box, &seen.box);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&seen.box), 2);
        HWND edit = GetWindow(box, GW_CHILD);
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::SetText: SetWindowTextA(box, step.text.c_str()); break;
                case Step::Type:
                    SendMessageA(edit, EM_SETSEL, 0, -1);
                    for (char c : step.text) PostMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
                    break;
                case Step::Click: {
                    const POINT p = ButtonCentre(seen.box, step.button);
                    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
                    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
                    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
                    break;
                }
                case Step::Key:
                    SetFocus(edit);
                    PostMessageA(edit, WM_KEYDOWN, WPARAM(step.button), 1);
                    PostMessageA(edit, WM_KEYUP, WPARAM(step.button), 0xC0000001);
                    break;
            }
        }
        SetTimer(window, kWatchdog, 20000, Watchdog);  // a dialog that ignores its input must not hang the run
    };
    const PresetPromptResult result = dialog.run(kKey, 128, suggested);
    g_seen = nullptr;
    return result;
}

void AddPreset(Registry& registry, const char* name) {
    std::vector<uint8_t> data(128, 0x5a);
    registry.writeBinary(RegistryHive::CurrentUser, kKey, name, data.data(), data.size());
}

TEST(PresetNameDialog, ButtonsAndKeysGiveTheNameAndWhatToDo) {
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const struct {
        const char* what;
        const char* suggested;
        std::vector<Step> steps;
        std::string name;
        bool remove;
    } cases[] = {
        {"Save keeps the suggestion", ">Stone", {{Step::Click, "", PresetNameDialog::kSave}}, "Stone", false},
        {"typed name, Save button", "Stone", {{Step::Type, "Granite"}, {Step::Click, "", PresetNameDialog::kSave}},
         "Granite", false},
        {"Enter saves what was typed", "Stone", {{Step::Type, "Marble"}, {Step::Key, "", VK_RETURN}}, "Marble", false},
        {"Escape does nothing", "Stone", {{Step::Type, "Marble"}, {Step::Key, "", VK_ESCAPE}}, "", false},
        {"Cancel button", "Stone", {{Step::Click, "", PresetNameDialog::kCancel}}, "", false},
        {"Delete button", "?Broken  ", {{Step::Click, "", PresetNameDialog::kDelete}}, "Broken", true},
        {"30 characters are cut to 22", "", {{Step::Type, thirty}, {Step::Click, "", PresetNameDialog::kSave}},
         thirty.substr(0, 22), false},
        {"a long name in the box is read whole, then cut",
         "",
         {{Step::SetText, std::string(200, 'x')}, {Step::Click, "", PresetNameDialog::kSave}},
         std::string(22, 'x'),
         false},
        {"Delete with an empty box does nothing", "", {{Step::Click, "", PresetNameDialog::kDelete}}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileRegistry registry;
        Seen seen;
        const PresetPromptResult r = Drive(registry, c.suggested, c.steps, seen);
        ASSERT_TRUE(seen.opened);
        EXPECT_FALSE(seen.watchdogFired);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.remove, c.remove);
    }
}

TEST(PresetNameDialog, ListsEveryUserValueAndShowsTheCleanSuggestion) {
    FileRegistry registry;
    AddPreset(registry, "Zebra");
    AddPreset(registry, "Alpha");
    registry.writeBinary(RegistryHive::CurrentUser, kKey, "Short", reinterpret_cast<const uint8_t*>("ab"), 2);
    AddPreset(registry, std::string(40, 'n').c_str());
    Seen seen;
    Drive(registry, ">Alpha   ", {{Step::Click, "", PresetNameDialog::kCancel}}, seen);
    EXPECT_EQ(seen.initialText, "Alpha");
    // The combo box sorts nothing: the names in the registry's order, an unusable value among them.
    const std::vector<std::string> expected = {"Zebra", "Alpha", "Short", std::string(40, 'n')};
    EXPECT_EQ(seen.listed, expected);
    // The template's name box: 106 x 168 dialog units at (34, 16), so its corner is right of and below the Export
    // button's 37 x 20 pixels at (4, 4).
    EXPECT_GT(seen.box.left, 4 + 37);
    EXPECT_GT(seen.box.top, 4);
}

TEST(PresetNameDialog, ExportWritesTheScriptAndClosesWithoutAName) {
    testing::TempFolder folder;
    FileRegistry registry;
    AddPreset(registry, "Stone");
    test::ScriptedFileDialogs dialogs;
    test::ScriptedMessages messages;
    SetSystemFileDialogs(&dialogs);
    SetSystemMessageBoxes(&messages);

    // Cancelled first: the prompt stays open, and the Save click after it still works.
    Seen first;
    PresetPromptResult r = Drive(registry, "Stone",
                                 {{Step::Click, "", PresetNameDialog::kExport}, {Step::Click, "", PresetNameDialog::kSave}},
                                 first);
    EXPECT_FALSE(first.watchdogFired);
    EXPECT_EQ(r.name, "Stone");
    EXPECT_EQ(dialogs.requests.size(), 1u);

    const std::string path = folder.file("Velquor Presets.reg");
    dialogs.paths = {path};
    Seen second;
    r = Drive(registry, "Stone", {{Step::Click, "", PresetNameDialog::kExport}}, second);
    EXPECT_FALSE(second.watchdogFired);
    EXPECT_EQ(r.name, "");
    EXPECT_FALSE(r.remove);
    const testing::Bytes written = testing::ReadBytes(path);
    EXPECT_EQ(std::string(written.begin(), written.end()), PresetExportScript(registry, kKey));
    EXPECT_EQ(ReadFolderSetting(registry, kPresetsExportDirSetting), folder.path() + "\\");
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_NE(dialogs.requests[1].owner, 0u);  // owned by the prompt

    SetSystemFileDialogs(nullptr);
    SetSystemMessageBoxes(nullptr);
}

// A registry that runs out of memory listing the key's values, from its `failingCall`-th listing on.
class ExhaustedRegistry : public FileRegistry {
public:
    explicit ExhaustedRegistry(int failingCall) : failingCall_(failingCall) {}
    std::vector<std::string> valueNames(RegistryHive hive, const std::string& key) override {
        if (++calls_ >= failingCall_) throw std::bad_alloc();
        return FileRegistry::valueNames(hive, key);
    }

private:
    int failingCall_;
    int calls_ = 0;
};

TEST(PresetNameDialog, AFailureInsideTheDialogEndsItWithoutAName) {
    // Nothing may unwind through the dialog manager's frames: the prompt closes as if cancelled.
    testing::TempFolder folder;
    test::ScriptedFileDialogs dialogs;
    test::ScriptedMessages messages;
    SetSystemFileDialogs(&dialogs);
    SetSystemMessageBoxes(&messages);
    const struct {
        const char* what;
        int failingCall;
        bool opens;
    } cases[] = {{"listing the names as it opens", 1, false}, {"building the export", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExhaustedRegistry registry(c.failingCall);
        dialogs.paths = {folder.file("Velquor Presets.reg")};
        Seen seen;
        PresetPromptResult r;
        EXPECT_NO_THROW(r = Drive(registry, "Stone",
                                  {{Step::Type, "Granite"}, {Step::Click, "", PresetNameDialog::kExport},
                                   {Step::Click, "", PresetNameDialog::kSave}},
                                  seen));
        EXPECT_EQ(seen.opened, c.opens);
        EXPECT_FALSE(seen.watchdogFired);
        EXPECT_EQ(r.name, "");
        EXPECT_FALSE(r.remove);
        uint64_t size = 0;
        EXPECT_FALSE(FileSizeByName(folder.file("Velquor Presets.reg").c_str(), size));
    }
    SetSystemFileDialogs(nullptr);
    SetSystemMessageBoxes(nullptr);
}

// The prompt on screens of other scales: it follows a move as the main dialog does (the name box and its field, its
// font, the buttons), and back at 96 it is the prompt opened at 96, to the pixel.
TEST(PresetNameDialog, FollowsAMoveToEveryScaleAndBack) {
    SetSkinResourceModule(GetModuleHandleA(nullptr));
    FileRegistry registry;
    AddPreset(registry, "Stone");
    PresetNameDialog dialog(GetModuleHandleA(nullptr), nullptr, registry);
    testing::ScaleTrip trip;
    bool shown = false;
    testing::WhenADialogShows([&](HWND prompt) {
        shown = true;
        trip = testing::TakeOverScales(prompt, {144, 192, 120, 168, 288});
        PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.run(kKey, 0, "Stone");
    ASSERT_TRUE(shown);
    EXPECT_EQ(trip.opened.dpi, 96);
    ASSERT_EQ(trip.opened.children.size(), 1u);
    EXPECT_EQ(trip.opened.children[0].fieldHeight, kDropDownFieldHeight96);
    EXPECT_EQ(trip.scaled, "");
    EXPECT_EQ(trip.back, "");
}

}  // namespace
}  // namespace velquor
