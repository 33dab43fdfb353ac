/*
 * Implements the behaviour all skinned controls share: registration in the dialog's SkinContext,
 * redrawing outside a paint cycle, status-line tooltips, hit tests, command notification, and
 * background and bitmap helpers. Painting and bitmap loading use the context's paintDc during a
 * paint cycle, and otherwise a window DC that is taken and released on the spot. ShowStatus draws
 * into the context's bufferDc and then copies the status rectangle to the screen. Derived controls
 * supply HandleMouse and Paint; the value methods here return 0 or do nothing.
 */
#include "ui/skin/skin_control.h"

#include <cstdio>

#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/status_text.h"

namespace velquor {

SkinControl::SkinControl(SkinContext* context_, const char* tooltip_) : context(context_) {
    // The copy is cut to kTooltipSize - 1 characters and always terminated; a null tooltip leaves
    // it empty, which makes ShowStatus do nothing.
    if (tooltip_) std::snprintf(tooltip, sizeof tooltip, "%s", tooltip_);
    // A dialog never holds more than kMaxSkinControls controls; a further one is not registered (and so not
    // dispatched to, painted or deleted by the dialog) rather than written past the list.
    if (context && context->controlCount < kMaxSkinControls) {
        context->controls[context->controlCount++] = this;
        registered_ = true;
    }
}

SkinControl::~SkinControl() = default;

int SkinControl::ValueBits() { return 0; }
int SkinControl::GetValue() { return 0; }
int SkinControl::ValueRange() { return 0; }
int SkinControl::StyleFlags() { return 0; }
void SkinControl::SetValue(int) {}

void SkinControl::Show(bool on) {
    if (on) {
        // Clearing erased lets the Redraw below paint again; when hiding, Redraw itself sets
        // erased after the control's hidden paint.
        erased = 0;
        visible = enabled = 1;
    } else {
        visible = enabled = 0;
    }
    Redraw();
}

int SkinControl::Redraw() {
    // Once a hidden control has been painted away, later redraws skip painting until Show(true).
    if (erased) return 1;
    if (context && context->paintDc) {
        Paint(context->paintDc);
    } else if (context && context->window) {
        HDC dc = GetSkinWindowDc(context->window, context->scale);
        if (dc) {
            Paint(dc);
            ReleaseDC(context->window, dc);
        }
    }
    if (!visible) erased = 1;
    return visible;
}

void SkinControl::ShowStatus(int part) {
    // Asking for the part already shown does nothing, so repeated mouse moves do not repaint the
    // status line.
    if (part == statusPart || !tooltip[0] || !context) return;
    const RECT& r = context->statusRect;
    HDC buffer = context->bufferDc;
    if (buffer && !IsRectEmpty(&r)) {
        TileBackground(buffer, r);
        SetTextColor(buffer, context->statusTextColor);
        char text[kStatusTextMax + 1];
        StatusPartText(tooltip, part, text, sizeof text);
        TextAt(buffer, r.left, r.top, text, context->scale);
        if (context->paintDc) {
            BlitRect(context->paintDc, buffer, r, context->scale);
        } else if (context->window) {
            HDC dc = GetDC(context->window);
            BlitRect(dc, buffer, r, context->scale);
            ReleaseDC(context->window, dc);
        }
    }
    statusPart = part;
}

bool SkinControl::InRect(LPARAM lParam, int left, int top, int right, int bottom) {
    const int x = MouseX(lParam), y = MouseY(lParam);
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool SkinControl::InBox(LPARAM lParam, int cx, int cy, const SkinBitmap& bitmap) {
    // Half sizes round down: an 11-pixel-wide bitmap centred at cx = 50 hits x from 45 to 55.
    return InRect(lParam, cx - bitmap.width / 2, cy - bitmap.height / 2, cx + bitmap.width / 2,
                  cy + bitmap.height / 2);
}

void SkinControl::Notify(int offset, LPARAM lParam) const {
    if (notifyCode && context && context->window)
        PostMessageA(context->window, WM_SKIN_COMMAND, WPARAM(notifyCode + offset), lParam);
}

void SkinControl::TileBackground(HDC dc, int left, int top, int right, int bottom) const {
    if (context && context->background) context->background->Tile(dc, left, top, right, bottom);
}

void SkinControl::LoadSkinBitmap(SkinBitmap& bitmap, uint32_t id) const {
    if (context->paintDc) {
        bitmap.Load(context->module, context->paintDc, id, context->scale);
        return;
    }
    HDC dc = GetDC(context->window);
    bitmap.Load(context->module, dc, id, context->scale);
    ReleaseDC(context->window, dc);
}

void SkinControl::RescaleSkinBitmap(SkinBitmap& bitmap) const {
    if (!context) return;
    HDC dc = context->paintDc ? context->paintDc : GetDC(context->window);
    bitmap.Rescale(context->scale, dc);
    // Only a DC obtained here is released; the context's paintDc belongs to the paint cycle and is
    // left alone.
    if (dc != context->paintDc) ReleaseDC(context->window, dc);
}

}  // namespace velquor
