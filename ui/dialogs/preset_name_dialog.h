#pragma once
// The preset-name prompt ("SAVE" dialog): a small skinned box with the name box (an editable drop-down of the user
// presets' names) and four buttons: Save, Delete, Cancel, and Export, which writes every user preset into a registry
// script. Enter saves, Escape cancels.
#include <windows.h>

#include <functional>

#include "presets/preset_store.h"

namespace velquor {

class Registry;

class PresetNameDialog : public PresetPrompt {
public:
    static constexpr int kNameBoxId = 2000;
    static constexpr int kNameBufferSize = 128;  // what is read from the name box (a registry name's length)
    static constexpr int kResultSize = 24;       // the name handed back: at most kPresetNameMax characters
    enum Code { kCancel = 203, kDelete = 204, kSave = 205, kExport = 237 };

    // module: the resources (template "SAVE" and the skin); owner: the main dialog.
    PresetNameDialog(HMODULE module, HWND owner, Registry& registry);

    PresetPromptResult run(const char* settingsKey, int recordLength, const char* suggestedName) override;

    // Called at the end of WM_INITDIALOG with the open dialog (tests drive it from there).
    std::function<void(HWND)> onOpen;

private:
    HMODULE module_;
    HWND owner_;
    Registry& registry_;
};

}  // namespace velquor
