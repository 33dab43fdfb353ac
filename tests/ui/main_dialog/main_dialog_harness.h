#pragma once
// Runs the real main dialog inside the Windows test program: a small host picture, a texture library made of test
// records, a registry and message boxes that the test can read, and a script of steps that a thread timer runs
// inside the dialog's own modal loop, one step per tick, after the first preview has been drawn.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/param_store.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "platform/file_dialogs.h"
#include "platform/file_registry.h"
#include "platform/message_box.h"
#include "presets/preset_store.h"
#include "tests/textures/texture_fixtures.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"
#include "ui/main_dialog/main_dialog.h"
#include "ui/main_dialog/main_dialog_state.h"

namespace velquor {
namespace testing {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Message boxes are recorded instead of shown. Each is answered with the next queued answer, or Ok.
class RecordedMessages : public MessageBoxes {
public:
    MessageAnswer show(OwnerWindow owner, const char* text, const char* caption, MessageIcon icon,
                       MessageButtons buttons) override;
    std::vector<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
};

// The open and save file dialogs: each chooses the next queued path (UTF-8), or is cancelled; requests are kept.
class ChosenFiles : public FileDialogs {
public:
    bool chooseSaveFile(const FileDialogRequest& request, FileDialogChoice& choice) override;
    bool chooseOpenFile(const FileDialogRequest& request, FileDialogChoice& choice) override;
    std::deque<std::string> paths;
    std::vector<FileDialogRequest> requests;
};

// The preset name prompt: answers each run with the next scripted result (then with nothing) and keeps the names
// it was offered; or fails as an allocation does.
class ScriptedPrompt : public PresetPrompt {
public:
    PresetPromptResult run(const char* settingsKey, int recordLength, const char* suggestedName) override;
    std::vector<PresetPromptResult> answers;
    std::vector<std::string> suggested;
    bool runsOutOfMemory = false;  // throws std::bad_alloc instead of answering
};

using DialogStep = std::function<void(MainDialogSession&)>;

class MainDialogHarness {
public:
    static constexpr int kImageWidth = 160, kImageHeight = 120, kPlanes = 3;

    // textures: the test records in the library file (the library adds its two built-in entries).
    explicit MainDialogHarness(int textures = 4);
    ~MainDialogHarness();
    MainDialogHarness(const MainDialogHarness&) = delete;
    MainDialogHarness& operator=(const MainDialogHarness&) = delete;

    // Opens the dialog, runs the steps and returns the dialog's result. When the steps run out with the dialog still
    // open, it is cancelled and `leftOpen` is set.
    int16_t Run(std::vector<DialogStep> steps);

    MainDialogRun run();
    std::string TextureName(int storageIndex) const;

    SIZE screen = {1280, 1024};  // what the dialog measures
    bool leftOpen = false;

    FileRegistry registry;
    RecordedMessages messages;
    ChosenFiles files;
    ScriptedPrompt prompt;
    TempFolder folder;
    std::vector<uint8_t> input, output;
    ParamStore store;
    std::unique_ptr<TextureLibrary> library;
    std::unique_ptr<SlottedEngine> rig;  // the engine and its slots; destroyed before the library
    RenderEngine* engine = nullptr;
    TextureSlot *surfaceSlot = nullptr, *backgroundSlot = nullptr, *viewerSlot = nullptr;
    HMODULE module = nullptr;
};

// What steps do to the dialog: real messages, handled as the dialog handles them.
void SendCommand(MainDialogSession& s, int code, LPARAM lParam = 0);  // sent
void PostCommand(MainDialogSession& s, int code, LPARAM lParam = 0);
void Key(MainDialogSession& s, int id);  // WM_COMMAND IDOK or IDCANCEL, as Enter and Escape send them
// Selects list entry `index` as the user does, with the selection change notification.
void PickPreset(MainDialogSession& s, int index);
// A mouse message at a client position, through the dialog procedure (the skin's pre-dispatch first).
void Mouse(MainDialogSession& s, UINT message, int x, int y, WPARAM wParam = 0);
// The client position of grid position (gx, gy) of the texture viewer, and of the middle of grid cell i of a page.
POINT GridPoint(int gx, int gy);
POINT CellPoint(int cell);

// The list's entries and its selection.
std::vector<std::string> ListEntries(MainDialogSession& s);
int ListSelection(MainDialogSession& s);
// Value of the control at a creation index.
int ControlValue(MainDialogSession& s, int index);
void SetControl(MainDialogSession& s, int index, int value);
// Where a dialog item is, in client coordinates.
RECT ItemRect(MainDialogSession& s, int item);

// The unpacked parameters of a packed record.
EffectParams Unpacked(const ParamStore& store);

}  // namespace testing
}  // namespace velquor
