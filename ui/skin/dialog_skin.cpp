/*
 * Runs a skinned dialog over a shared SkinContext. Create resets the context and links the
 * parameter store; AttachWindow binds the window, scale, fonts, back buffer and background bitmap.
 * Painting goes BeginSkinPaint, PaintControls, EndSkinPaint, and ReleaseHeldDcs unwinds a cycle
 * left by a failure. Mouse messages pass through PreDispatch, which converts them to 96-DPI and
 * offers them to the controls in order. PollInterrupt runs during renders: a DPI change arriving
 * inside a poll is recorded by DeferRescale, posted when the outermost poll returns, and collected
 * with TakeDeferredRescale.
 */
#include "ui/skin/dialog_skin.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "engine/param_store.h"
#include "platform/registry.h"
#include "platform/utf8_win32.h"
#include "ui/skin/gdi_guards.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_control.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/window_dpi.h"

namespace velquor {

namespace {

// Set by SetPresetListFiller; while it is null, FillPresetList returns 0.
PresetListFiller g_presetListFiller = nullptr;

constexpr int kModulePathMax = 400;
constexpr int kPreviewToggleIndex = 2;  // the main dialog's "Preview" check box
constexpr int kToggleOnState = 2;

// The plug-in's folder (its path cut after the last backslash) as "PluginsDir" under "Software\Corvendale", for
// the installer to propose again.
void RecordPluginsDir(HMODULE module) {
    // One element more than GetModuleFileNameW is allowed to fill, so the path always ends in a
    // terminator.
    wchar_t path[kModulePathMax + 1] = {};
    const DWORD n = GetModuleFileNameW(module, path, kModulePathMax);
    if (n == 0 || n >= kModulePathMax) return;  // no path, or a truncated one: better nothing than a wrong folder
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    std::string folder;  // registry strings are UTF-8, like every path in the program
    // The length includes the backslash, so "C:\a\p.dll" yields "C:\a\".
    if (!slash || !WideToUtf8(path, size_t(slash - path) + 1, folder)) return;
    WriteStringBothHives(SystemRegistry(), "Software\\Corvendale", "PluginsDir", folder);
}

}  // namespace

bool IsValueNotification(int code) {
    // These are the commands PollInterrupt drops while a render is polling.
    return code == kSkinValueChanged || code == kSkinThumbnailChanged || code == kSkinPanelMove ||
           code == kSkinPanelOutside;
}

void SetPresetListFiller(PresetListFiller filler) { g_presetListFiller = filler; }

DialogSkin::~DialogSkin() {
    // A skin that was never created, or was already destroyed, has no context and nothing to free.
    if (context) Destroy();
}

void DialogSkin::Create(SkinContext* context_, HMODULE module, ParamStore* paramStore) {
    context = context_;
    context->module = module;
    context->controlCount = 0;
    context->presetListId = 0;
    context->background = nullptr;
    context->paintDc = nullptr;
    context->bufferDc = nullptr;
    presetIndex = 0;
    bufferBitmap = nullptr;
    if (paramStore) {
        context->paramStore = paramStore;
        // Both back-pointers are set here; Destroy clears each only if it still points to this
        // skin.
        paramStore->dialogSkin = this;
        paramStore->previewDialog = this;
        RecordPluginsDir(module);
    } else {
        context->paramStore = nullptr;
    }
    std::srand(GetTickCount());
}

void DialogSkin::AttachWindow(HWND window, uint32_t backgroundId, int cursorId, const RECT* statusRect) {
    context->window = window;
    // The scale must be set first: the fonts, the back buffer and the background below are all
    // built at it.
    context->scale = ScreenScale(WindowDpi(window));
    TakeOverDialogScaling(window);
    EnsureSkinResources(context->module, cursorId);
    fonts_.hold(context->scale);
    if (statusRect)
        context->statusRect = *statusRect;
    else
        SetRectEmpty(&context->statusRect);
    CreateBackBuffer(window);
    SkinBitmap* background = new SkinBitmap;
    // Inside a paint cycle the cycle's DC is used; otherwise a window DC is taken for the load.
    if (context->paintDc) {
        background->Load(context->module, context->paintDc, backgroundId, context->scale);
    } else {
        WindowDc dc(window);
        background->Load(context->module, dc.get(), backgroundId, context->scale);
    }
    // The new background is complete before the old one is deleted.
    delete context->background;
    context->background = background;
}

void DialogSkin::CreateBackBuffer(HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    POINT corner = {frame.right, frame.bottom};
    ScreenToClient(window, &corner);
    // The extent runs from the client origin to the window's outer bottom-right corner, expressed
    // in client coordinates.
    SetRect(&extent, 0, 0, corner.x, corner.y);

    // The DC is deleted before the bitmap, so the bitmap is no longer selected into a DC when it
    // is deleted.
    if (context->bufferDc) DeleteDC(context->bufferDc);
    if (bufferBitmap) DeleteObject(bufferBitmap);
    WindowDc windowDc(window);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = extent.right;
    header.biHeight = -extent.bottom;  // top-down
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Creates an uninitialised bitmap of the extent, compatible with the window's DC.
    bufferBitmap = CreateDIBitmap(windowDc.get(), &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    context->bufferDc = CreateCompatibleDC(windowDc.get());
    if (context->bufferDc) {
        if (bufferBitmap) SelectObject(context->bufferDc, bufferBitmap);
        // The font must already be held at this scale; Rescale calls fonts_.hold before this
        // function for that reason.
        if (HFONT font = SkinNormalFont(context->scale)) SelectObject(context->bufferDc, font);
        SetBkMode(context->bufferDc, TRANSPARENT);
    }
}

HDC DialogSkin::BeginSkinPaint() {
    BeginPaint(context->window, &paint);
    // The flag tells EndSkinPaint and ReleaseHeldDcs that EndPaint is still owed.
    painting_ = true;
    // Controls draw through this DC, not the one BeginPaint returned.
    context->paintDc = GetSkinWindowDc(context->window, context->scale);
    if (context->paramStore && context->paramStore->previewPanel) context->paramStore->previewPanel->setRenderStart(0);
    return context->paintDc;
}

void DialogSkin::PaintControls() {
    if (!context->paintDc) return;
    if (context->background) {
        // The paint rectangle is in device pixels: the 96-DPI rectangle that covers it.
        const ScreenScale& s = context->scale;
        const RECT& r = paint.rcPaint;
        // The background is tiled before any control draws.
        context->background->Tile(context->paintDc, s.Logical(r.left), s.Logical(r.top), s.Logical(r.right - 1) + 1,
                                  s.Logical(r.bottom - 1) + 1);
    }
    // Index order: a later control draws over an earlier one.
    for (int i = 0; i < context->controlCount; ++i) {
        SkinControl* control = context->controls[i];
        if (control && control->visible) control->Paint(context->paintDc);
    }
}

void DialogSkin::EndSkinPaint() {
    // Does nothing without a matching BeginSkinPaint, so ending twice is harmless.
    if (!painting_) return;
    painting_ = false;
    if (context->paintDc) ReleaseDC(context->window, context->paintDc);
    context->paintDc = nullptr;
    EndPaint(context->window, &paint);
}

void DialogSkin::ReleaseHeldDcs() {
    if (!context) return;
    // Inside a paint cycle, the whole cycle is ended. Outside one, a DC left in paintDc is
    // released. paintDc is null afterwards in every case.
    if (painting_) {
        EndSkinPaint();
    } else if (context->paintDc && context->window) {
        ReleaseDC(context->window, context->paintDc);
    }
    context->paintDc = nullptr;
}

int DialogSkin::PreDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only mouse messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK are offered, and only when there
    // are controls.
    if (!context || message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK || context->controlCount == 0) return 0;
    // A render's interrupt poll may call in while another DC was set; each dispatch uses its own, and the one set
    // before (none outside a paint cycle; the cycle's own when a render polls inside one) is restored after it.
    SkinDcScope dc(*context, context->window, GetSkinWindowDc(context->window, context->scale));
    // The controls see the pointer in 96-DPI coordinates.
    if (!context->scale.unit()) {
        const ScreenScale& s = context->scale;
        // Both coordinates are sign-extended, converted to logical units, and repacked into the
        // low and high 16 bits.
        const int x = s.Logical(int(int16_t(lParam & 0xFFFF))), y = s.Logical(int(int16_t((lParam >> 16) & 0xFFFF)));
        lParam = LPARAM(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
    }
    int consumed = 0;
    // Enabled controls are asked in index order, and the first one to consume the message ends the
    // loop.
    for (int i = 0; i < context->controlCount && !consumed; ++i) {
        SkinControl* control = context->controls[i];
        if (control && control->enabled && control->HandleMouse(window, message, wParam, lParam)) consumed = 1;
    }
    return consumed;
}

void DialogSkin::Rescale(int dpi) {
    if (!context || !context->window) return;
    const ScreenScale scale(dpi);
    // An unchanged scale rebuilds nothing.
    if (scale == context->scale) return;
    context->scale = scale;
    // Fonts first, because CreateBackBuffer selects the normal font for the new scale.
    fonts_.hold(scale);
    CreateBackBuffer(context->window);
    WindowDc dc(context->window);
    if (context->background) context->background->Rescale(scale, dc.get());
    for (int i = 0; i < context->controlCount; ++i)
        if (SkinControl* control = context->controls[i]) control->Rescale();
    // Invalidates the whole window so it repaints at the new scale.
    InvalidateRect(context->window, nullptr, TRUE);
}

bool DialogSkin::TakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!context) return false;
    if (PreDispatch(window, message, wParam, lParam)) return true;
    INT_PTR answer = 0;
    if (!AnswerTestQuery(message, wParam, lParam, answer)) return false;
    // A dialog procedure's return value only says whether the message was handled, so the real
    // answer goes in DWLP_MSGRESULT.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, LONG_PTR(answer));
    return true;
}

bool DialogSkin::AnswerTestQuery(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) const {
    if (!context) return false;
    if (message == DialogDpiMessage()) {
        result = context->scale.dpi();
        return true;
    }
    if (message != ControlBoundsMessage()) return false;
    const int index = int(wParam);
    result = 0;
    // The answer is 0 for no such control, 1 if visible and 2 if hidden. The optional RECT
    // receives the bounds converted to device pixels with Px.
    if (index >= 0 && index < context->controlCount && context->controls[index]) {
        const SkinControl* control = context->controls[index];
        if (RECT* out = reinterpret_cast<RECT*>(lParam)) {
            const RECT r = control->Bounds();
            const ScreenScale& s = context->scale;
            *out = RECT{s.Px(r.left), s.Px(r.top), s.Px(r.right), s.Px(r.bottom)};
        }
        result = control->visible ? 1 : 2;
    }
    return true;
}

void DialogSkin::Destroy() {
    if (!context) return;
    fonts_.release();
    // The background goes first, then the back buffer's DC before its bitmap, then each control.
    delete context->background;  // releases its cache share
    context->background = nullptr;
    if (context->bufferDc) DeleteDC(context->bufferDc);
    context->bufferDc = nullptr;
    if (bufferBitmap) DeleteObject(bufferBitmap);
    bufferBitmap = nullptr;
    const int count = context->controlCount;
    for (int i = 0; i < count; ++i) {
        delete context->controls[i];
        context->controls[i] = nullptr;
    }
    context->controlCount = 0;
    if (context->paramStore) {
        if (context->paramStore->dialogSkin == this) context->paramStore->dialogSkin = nullptr;
        if (context->paramStore->previewDialog == this) context->paramStore->previewDialog = nullptr;
    }
    // With context null, the checks in the other methods turn later calls into no-ops, and the
    // destructor skips Destroy.
    context = nullptr;
}

int DialogSkin::FillPresetList(int listId) {
    // The list id is recorded even when no filler is set.
    context->presetListId = listId;
    return g_presetListFiller ? g_presetListFiller(*this, listId) : 0;
}

int32_t DialogSkin::GetValue(int index) {
    // An index out of range or without a control reads as 0; SetValue ignores it.
    if (!context || index < 0 || index >= context->controlCount || !context->controls[index]) return 0;
    return context->controls[index]->GetValue();
}

void DialogSkin::SetValue(int index, int32_t value) {
    if (!context || index < 0 || index >= context->controlCount || !context->controls[index]) return;
    context->controls[index]->SetValue(value);
}

bool DialogSkin::PollInterrupt() {
    if (!context || !context->window) return false;
    HWND window = context->window;
    // Peeking delivers sent messages: a move to another screen handled in here is only recorded (DeferRescale).
    struct PollScope {
        DialogSkin& skin;
        // Counts nested polls. When the outermost poll returns with a rescale pending, the
        // destructor posts it once, after the return value has been taken.
        explicit PollScope(DialogSkin& s) : skin(s) { ++skin.pollDepth_; }
        ~PollScope() {
            if (--skin.pollDepth_ == 0 && skin.rescalePending_) skin.PostDeferredRescale();
        }
    } scope(*this);
    MSG msg;
    // At most one mouse message is taken per poll; a control that consumes it ends the poll with
    // true.
    if (PeekMessageA(&msg, window, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE) && msg.hwnd == window &&
        PreDispatch(window, msg.message, msg.wParam, msg.lParam))
        return true;
    // A pending value notification is dropped (the restarted render picks up every control's value anyway); any
    // other command, a click on Apply, Cancel, undo or a reset, stays queued for when the render returns.
    if (PeekMessageA(&msg, window, WM_SKIN_COMMAND, WM_SKIN_COMMAND, PM_NOREMOVE) &&
        IsValueNotification(int(msg.wParam)))
        PeekMessageA(&msg, window, WM_SKIN_COMMAND, WM_SKIN_COMMAND, PM_REMOVE);
    // A pending rescale also reports an interrupt, so the render stops and the dialog can rescale.
    return rescalePending_;
}

UINT DialogSkin::DeferredRescaleMessage() {
    // Registered once per process on first use.
    static const UINT message = RegisterWindowMessageA("Velquor.DeferredRescale");
    return message;
}

bool DialogSkin::DeferRescale(int dpi, const RECT* suggested) {
    // A false return tells the caller to rescale at once. A later deferral overwrites the earlier
    // DPI and rectangle.
    if (pollDepth_ == 0 || !context || !context->window) return false;  // no render under way: rescale now
    rescalePending_ = true;
    pendingDpi_ = dpi;
    pendingHasRect_ = suggested != nullptr;
    if (suggested) pendingRect_ = *suggested;
    return true;
}

void DialogSkin::PostDeferredRescale() {
    if (rescalePosted_ || !context || !context->window) return;
    // The flag keeps the message from being posted twice before TakeDeferredRescale clears it.
    rescalePosted_ = PostMessageA(context->window, DeferredRescaleMessage(), 0, 0) != 0;
}

bool DialogSkin::TakeDeferredRescale(int& dpi, RECT& suggested, bool& hasSuggested) {
    // Cleared first, so a refusal below still lets the next poll's exit post again.
    rescalePosted_ = false;
    // Still inside a poll (a control's own message loop runs under it): posted again when the poll returns.
    if (!rescalePending_ || pollDepth_ > 0) return false;
    rescalePending_ = false;
    dpi = pendingDpi_;
    suggested = pendingRect_;
    hasSuggested = pendingHasRect_;
    return true;
}

void DialogSkin::RearmPreviewToggle() {
    // Works on the control at index 2 only, and does nothing when fewer than 3 controls exist.
    if (!context || context->controlCount <= kPreviewToggleIndex) return;
    SkinControl* toggle = context->controls[kPreviewToggleIndex];
    if (!toggle) return;
    toggle->SetValue(kToggleOnState);
    toggle->Redraw();
}

void DialogSkin::PostRepaint() {
    if (context && context->window) PostMessageA(context->window, WM_PAINT, 0, 0);
}

}  // namespace velquor
