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
#include "ui/skin/skin_resources.h"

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
    void EndSkinPaint();  // ends the cycle BeginSkinPaint started; nothing when none is open
    // Gives back the DCs of a paint cycle or dispatch that a failure left open (the dialog barrier's release).
    void ReleaseHeldDcs();
    // 1 when a control consumed the mouse message; the dialog procedure then returns TRUE at once.
    int PreDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Destroy();
    int FillPresetList(int listId);
    // Draws the dialog at `dpi` from now on: the back buffer, the background and every control's art are made
    // again for the scale, and the whole window is repainted. The controls keep their values.
    void Rescale(int dpi);
    // The registered test queries (control bounds, the dialog's DPI); false for any other message.
    bool AnswerTestQuery(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) const;
    // The skin's share of a dialog procedure, ahead of the dialog's own handling: a mouse message a control
    // consumed, or a test query answered (its answer in DWLP_MSGRESULT). True when the procedure returns TRUE now.
    bool TakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ParamControls: the control at creation index `index`.
    int32_t GetValue(int index) override;
    void SetValue(int index, int32_t value) override;

    // PreviewDialog. The poll hands one pending mouse message to PreDispatch; otherwise it drops one pending value
    // notification, and leaves every other skin command queued.
    bool PollInterrupt() override;
    void RearmPreviewToggle() override;
    void PostRepaint() override;
    bool RenderMustStop() override { return rescalePending_; }

    // A move to a screen of another scale (WM_DPICHANGED, a sent message) can arrive while a render polls, with
    // the pool's threads writing the preview's buffers that the rescale would make again. Then the dialog hands it
    // here (true: kept for later): the render stops at its next poll, and DeferredRescaleMessage() is posted to the
    // dialog, whose handler takes the move with TakeDeferredRescale once no render is under way and rescales.
    bool DeferRescale(int dpi, const RECT* suggested);
    bool TakeDeferredRescale(int& dpi, RECT& suggested, bool& hasSuggested);
    static UINT DeferredRescaleMessage();

    int presetIndex = 0;
    SkinContext* context = nullptr;
    PAINTSTRUCT paint = {};
    RECT extent = {};
    HBITMAP bufferBitmap = nullptr;

private:
    bool painting_ = false;  // between BeginSkinPaint and EndSkinPaint
    SkinFontHold fonts_;     // the fonts of the scale the dialog draws at
    void PostDeferredRescale();
    int pollDepth_ = 0;      // interrupt polls under way: a render is on the stack
    bool rescalePending_ = false, rescalePosted_ = false, pendingHasRect_ = false;
    int pendingDpi_ = 0;
    RECT pendingRect_ = {};
};

// The skin's paint cycle for a scope: EndSkinPaint also when the painting fails.
class SkinPaintCycle {
public:
    explicit SkinPaintCycle(DialogSkin& skin) : skin_(skin), dc_(skin.BeginSkinPaint()) {}
    ~SkinPaintCycle() { skin_.EndSkinPaint(); }
    SkinPaintCycle(const SkinPaintCycle&) = delete;
    SkinPaintCycle& operator=(const SkinPaintCycle&) = delete;
    HDC dc() const { return dc_; }

private:
    DialogSkin& skin_;
    HDC dc_;
};

// A window DC lent to the controls as the context's paintDc for a scope (a dialog's construction, a mouse
// dispatch): released, and the DC set before restored, also when the scope fails.
class SkinDcScope {
public:
    SkinDcScope(SkinContext& context, HWND window, HDC dc) : context_(context), window_(window), dc_(dc),
                                                              previous_(context.paintDc) {
        context.paintDc = dc;
    }
    ~SkinDcScope() {
        if (dc_) ReleaseDC(window_, dc_);
        context_.paintDc = previous_;
    }
    SkinDcScope(const SkinDcScope&) = delete;
    SkinDcScope& operator=(const SkinDcScope&) = delete;
    HDC dc() const { return dc_; }

private:
    SkinContext& context_;
    HWND window_;
    HDC dc_;
    HDC previous_;
};

}  // namespace velquor
