#pragma once
// The abstract base of all skinned controls. A control registers itself in its dialog's SkinContext at
// construction, in creation order; the dialog's DialogSkin owns it from then on and deletes it.
#include <windows.h>

#include <cstdint>

#include "ui/skin/skin_context.h"

namespace velquor {

class SkinBitmap;

class SkinControl {
public:
    static constexpr int kTooltipSize = 80;

    SkinControl(SkinContext* context, const char* tooltip);
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;

    // The eight virtual operations, in this order.
    // Non-zero when the control consumed the message; later controls then do not see it.
    virtual int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void Paint(HDC dc) = 0;
    virtual int ValueBits();
    virtual int GetValue();
    virtual int ValueRange();
    virtual int StyleFlags();
    virtual void SetValue(int value);
    virtual ~SkinControl();
    // The 96-DPI rectangle the control draws in (empty for controls that draw nothing).
    virtual RECT Bounds() const { return RECT{}; }
    // The dialog changed its scale: the control loads its art again for it.
    virtual void Rescale() {}

    // On: shown and receiving the mouse; off: neither. Redraws at once (which erases a hidden control once).
    void Show(bool on);
    // Paints now on the context's paintDc or a temporary window DC; nothing when already erased. Returns `visible`.
    int Redraw();
    // Shows part 0 (nothing), 1 or 2 of the tooltip in the dialog's status line.
    void ShowStatus(int part);

    // Hit tests on a mouse message's lParam (x low word, y high word, unsigned), all edges inclusive.
    static bool InRect(LPARAM lParam, int left, int top, int right, int bottom);
    static bool InBox(LPARAM lParam, int cx, int cy, const SkinBitmap& bitmap);
    static int MouseX(LPARAM lParam) { return int(lParam & 0xFFFF); }
    static int MouseY(LPARAM lParam) { return int((lParam >> 16) & 0xFFFF); }

    // True when the constructor found room in the context (at most kMaxSkinControls controls).
    bool registered() const { return registered_; }

    char tooltip[kTooltipSize] = {};
    int enabled = 1;
    int visible = 1;
    int erased = 0;
    int statusPart = 0;
    int notifyCode = 0;
    SkinContext* context = nullptr;

protected:
    // Posts WM_SKIN_COMMAND (notifyCode + offset, lParam) to the dialog; nothing when notifyCode is 0.
    void Notify(int offset = 0, LPARAM lParam = 0) const;
    // The DC to draw on right now: the context's paintDc, or nullptr outside a cycle (callers then use Redraw).
    HDC paintDc() const { return context ? context->paintDc : nullptr; }
    HDC bufferDc() const { return context ? context->bufferDc : nullptr; }
    // Tiles the dialog background over a rectangle of `dc`.
    void TileBackground(HDC dc, int left, int top, int right, int bottom) const;
    void TileBackground(HDC dc, const RECT& r) const { TileBackground(dc, r.left, r.top, r.right, r.bottom); }
    // Loads `bitmap` from the context's module against the paintDc, or a temporary window DC outside a cycle.
    void LoadSkinBitmap(SkinBitmap& bitmap, uint32_t id) const;
    // Loads `bitmap` again for the context's current scale.
    void RescaleSkinBitmap(SkinBitmap& bitmap) const;

private:
    bool registered_ = false;
};

}  // namespace velquor
