/*
 * Runs the preset-name prompt modally. run fills a PromptState on its stack, creates the prompt's
 * skin and hands the state through DialogBoxParamA. PromptProc wraps Dispatch in DialogBarrier,
 * and Dispatch stores the state at WM_INITDIALOG. Init lists the stored names and places the
 * buttons relative to the name box. Every button, Enter and Escape go through Command, which sets
 * result and remove and ends the dialog, except when an export is cancelled. When the dialog
 * returns, run turns result and remove into a PresetPromptResult, and a failure in any handler
 * leaves both cleared.
 */
#include "ui/dialogs/preset_name_dialog.h"

#include <cstring>
#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "presets/preset_export.h"
#include "ui/skin/dialog_barrier.h"
#include "ui/skin/dialog_skin.h"
#include "ui/skin/scaled_dialog.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {

constexpr char kCaption[] = "Enter Preset Name:";

struct PromptState {
    SkinContext context;
    DialogSkin skin;
    ScaledDialog layout;
    Registry* registry = nullptr;
    // Defaults to an empty string, so the listing and the export never receive a null key.
    const char* settingsKey = "";
    const char* suggested = "";
    const std::function<void(HWND)>* onOpen = nullptr;
    POINT nameBox = {};  // the name box's top left corner in client pixels
    // `name` holds what was typed, up to 127 characters; `result` holds its first kPresetNameMax
    // characters.
    char name[PresetNameDialog::kNameBufferSize] = {};
    char result[PresetNameDialog::kResultSize] = {};
    bool remove = false;
};

PromptState* StateOf(HWND window) { return reinterpret_cast<PromptState*>(GetWindowLongPtrA(window, DWLP_USER)); }

void Init(HWND window, PromptState& s) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    s.skin.AttachWindow(window, kSkinBackground, kSkinHandCursor, nullptr);
    s.layout.Attach(window, s.skin);
    SkinDcScope dc(s.context, window, GetSkinWindowDc(window, s.context.scale));
    const ScreenScale& scale = s.context.scale;

    HWND box = GetDlgItem(window, PresetNameDialog::kNameBoxId);
    RECT r = {};
    GetWindowRect(box, &r);
    // Mapping the two corners converts the box's screen rectangle into the dialog's client
    // coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    // Client pixels of the device; the buttons below are placed in 96-DPI coordinates.
    s.nameBox = {scale.Logical(r.left), scale.Logical(r.top)};
    // The list offers every name under the settings key as it is stored; the box takes the suggestion.
    for (const UserPresetValue& value : ListUserPresetValues(*s.registry, s.settingsKey))
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.name.c_str()));

    // The buttons hang off the name box's corner. With the box at (100, 50), Delete goes to (55,
    // 78), Cancel to (135, 78) and Save to (205, 78). Export stays at (4, 4).
    const int L = s.nameBox.x, T = s.nameBox.y;
    new SkinButton(&s.context, RECT{4, 4, 0, 0}, kSkinPromptExport, kSkinPromptExport, PresetNameDialog::kExport,
                   nullptr, nullptr, nullptr);
    new SkinButton(&s.context, RECT{L - 45, T + 28, 0, 0}, kSkinPromptDelete, kSkinPromptDelete,
                   PresetNameDialog::kDelete, nullptr, nullptr, nullptr);
    new SkinButton(&s.context, RECT{L + 35, T + 28, 0, 0}, kSkinPromptCancel, kSkinPromptCancel,
                   PresetNameDialog::kCancel, nullptr, nullptr, nullptr);
    new SkinButton(&s.context, RECT{L + 105, T + 28, 0, 0}, kSkinPromptSave, kSkinPromptSave,
                   PresetNameDialog::kSave, nullptr, nullptr, nullptr);

    // A null suggestion becomes empty, and the name is cleaned before the box shows it.
    std::string suggestion = s.suggested ? s.suggested : "";
    CleanPresetName(suggestion);
    SetWindowTextA(box, suggestion.c_str());
}

void Paint(HWND window, PromptState& s) {
    SkinPaintCycle cycle(s.skin);
    s.skin.PaintControls();
    // The caption sits 30 pixels right of and 20 above the box's corner.
    if (cycle.dc()) TextAt(cycle.dc(), s.nameBox.x + 30, s.nameBox.y - 20, kCaption, s.context.scale);
}

// A button (or Enter, Escape): the name as typed, cut to what a preset name may hold, and what to do with it.
void Command(HWND window, PromptState& s, int code) {
    // Clearing first, then forcing the last byte, keeps `name` a terminated string whatever the
    // read leaves.
    s.name[0] = '\0';
    GetDlgItemTextA(window, PresetNameDialog::kNameBoxId, s.name, sizeof s.name);
    s.name[sizeof s.name - 1] = '\0';
    // strncpy leaves no terminator when the name is kPresetNameMax characters or longer, so the
    // zero fill supplies it. A 30-character name keeps only its first kPresetNameMax characters.
    std::memset(s.result, 0, sizeof s.result);
    std::strncpy(s.result, s.name, PresetStore::kPresetNameMax);
    // Reset on every command, so only Delete can leave it set.
    s.remove = false;
    switch (code) {
        // An empty result is what run hands back as "no name".
        case PresetNameDialog::kCancel: s.result[0] = '\0'; break;
        case PresetNameDialog::kDelete: s.remove = true; break;
        case PresetNameDialog::kExport: {
            // An export never yields a name, whether it succeeds or fails.
            s.result[0] = '\0';
            const PresetExportResult exported = ExportUserPresets(
                *s.registry, SystemFileDialogs(), SystemMessageBoxes(), reinterpret_cast<OwnerWindow>(window),
                s.settingsKey);
            if (exported == PresetExportResult::Cancelled) return;  // the prompt stays open
            break;
        }
        default: break;  // Save
    }
    // Save keeps the cut name in `result`.
    EndDialog(window, 0);
}

INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        PromptState* s = reinterpret_cast<PromptState*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
        Init(window, *s);
        // Runs after Init, so the list, the text and the buttons already exist; an empty
        // std::function is skipped.
        if (*s->onOpen) (*s->onOpen)(window);
        return TRUE;
    }
    PromptState* s = StateOf(window);
    if (!s) return FALSE;
    if (s->skin.TakeMessage(window, message, wParam, lParam)) return TRUE;
    switch (message) {
        case WM_PAINT: Paint(window, *s); return TRUE;
        // No callback is passed: the prompt creates no font of its own to rebuild.
        case WM_DPICHANGED: s->layout.Rescale(wParam, lParam); return TRUE;
        case WM_COMMAND:
            // Enter and Escape are turned into the Save and Cancel codes, so they take the same
            // path through Command as the buttons.
            if (LOWORD(wParam) == IDOK) SendMessageA(window, WM_SKIN_COMMAND, PresetNameDialog::kSave, 0);
            else if (LOWORD(wParam) == IDCANCEL) SendMessageA(window, WM_SKIN_COMMAND, PresetNameDialog::kCancel, 0);
            return TRUE;
        case WM_SKIN_COMMAND:
            Command(window, *s, int(wParam));
            return TRUE;
        default: return FALSE;
    }
}

// Whatever fails in a handler (listing the values as the prompt opens, building the export) closes the prompt as
// Cancel does, with no name.
INT_PTR CALLBACK PromptProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // At WM_INITDIALOG the state comes from lParam, because DWLP_USER is not yet set.
    PromptState* s = message == WM_INITDIALOG ? reinterpret_cast<PromptState*>(lParam) : StateOf(window);
    return DialogBarrier(window, s && s->skin.context ? &s->skin : nullptr,
                         [&] { return Dispatch(window, message, wParam, lParam); },
                         [s](HWND w) {
                             // Clearing both makes a failure read as Cancel to run.
                             if (s) {
                                 s->result[0] = '\0';
                                 s->remove = false;
                             }
                             EndDialog(w, 0);
                         });
}

}  // namespace

PresetNameDialog::PresetNameDialog(HMODULE module, HWND owner, Registry& registry)
    : module_(module), owner_(owner), registry_(registry) {}

PresetPromptResult PresetNameDialog::run(const char* settingsKey, int recordLength, const char* suggestedName) {
    PromptState state;
    state.registry = &registry_;
    state.settingsKey = settingsKey ? settingsKey : "";
    state.suggested = suggestedName;
    // This points at the member itself, which outlives the modal loop.
    state.onOpen = &onOpen;
    // The prompt's own skin, without a parameter store: its buttons post their codes, nothing more.
    state.skin.Create(&state.context, module_, nullptr);
    DialogBoxParamA(module_, "SAVE", owner_, PromptProc, reinterpret_cast<LPARAM>(&state));
    state.skin.Destroy();

    PresetPromptResult result;
    result.name = state.result;
    // Delete with an empty name is reported as no removal.
    result.remove = state.remove && !result.name.empty();
    return result;
}

}  // namespace velquor
