#pragma once
// The per-dialog controller of a skinned dialog: back buffer, fonts and cursor, the paint cycle, and the mouse
// pre-dispatch that offers messages to the controls before the dialog procedure sees them.
//
// Lifecycle: Create before the dialog exists, AttachWindow in WM_INITDIALOG (then construct the controls),
// Destroy after the dialog has returned. For the main dialog it is also the parameter store's view of the controls
// (by creation index) and the render loop's interrupt poll.
#include <windows.h>

#include <cstdint>

#include "engine/param_controls.h"
#include "engine/preview_link.h"
#include "ui/skin/skin_context.h"

namespace velquor {

class DialogSkin;
class ParamStore;

// Fills the preset drop-down list `listId` of the skin's dialog and applies the default preset; set by the preset
// store at start-up. Returns non-zero on success.
using PresetListFiller = int (*)(DialogSkin& skin, int listId);
void SetPresetListFiller(PresetListFiller filler);

// The main dialog's notifications that only say "a value changed" or "the pointer moved": a render's interrupt
// poll may drop them, since the restarted render reads every control anyway.
constexpr int kSkinValueChanged = 2000;
constexpr int kSkinPanelMove = 2003;
constexpr int kSkinPanelOutside = 2004;
constexpr int kSkinThumbnailChanged = 2100;
bool IsValueNotification(int code);

class DialogSkin : public ParamControls, public PreviewDialog {
public:
    DialogSkin() = default;
    DialogSkin(const DialogSkin&) = delete;
    DialogSkin& operator=(const DialogSkin&) = delete;
    ~DialogSkin() override;

    void Create(SkinContext* context, HMODULE module, ParamStore* paramStore);
    // statusRect may be nullptr (no status line).
    void AttachWindow(HWND window, uint32_t backgroundId, int cursorId, const RECT* statusRect);
    void CreateBackBuffer(HWND window);
    HDC BeginSkinPaint();
    void PaintControls();
    void EndSkinPaint();
    // 1 when a control consumed the mouse message; the dialog procedure then returns TRUE at once.
    int PreDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Destroy();
    int FillPresetList(int listId);
    // Draws the dialog at `dpi` from now on: the back buffer, the background and every control's art are made
    // again for the scale, and the whole window is repainted. The controls keep their values.
    void Rescale(int dpi);
    // The registered test queries (control bounds, the dialog's DPI); false for any other message.
    bool AnswerTestQuery(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) const;

    // ParamControls: the control at creation index `index`.
    int32_t GetValue(int index) override;
    void SetValue(int index, int32_t value) override;

    // PreviewDialog. The poll hands one pending mouse message to PreDispatch; otherwise it drops one pending value
    // notification, and leaves every other skin command queued.
    bool PollInterrupt() override;
    void RearmPreviewToggle() override;
    void PostRepaint() override;

    int presetIndex = 0;
    SkinContext* context = nullptr;
    PAINTSTRUCT paint = {};
    RECT extent = {};
    HBITMAP bufferBitmap = nullptr;
};

}  // namespace velquor
