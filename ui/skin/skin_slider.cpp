/*
 * Implements a slider whose position is kept as offsets posX and posY from the track start (x0,
 * y0), held between 0 and the track's extent on each axis. The constructor collapses short axes,
 * which fixes the orientation, and derives the frame and default position. Paint builds the slider
 * in the back buffer and copies the frame and value box to the target DC. HandleMouse drags the
 * knob from a press on it and resets it on a double-click, redrawing and notifying on each change.
 */
#include "ui/skin/skin_slider.h"

#include <cstdio>

#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/slider_text.h"
#include "ui/skin/text_offset.h"

namespace velquor {

namespace {
constexpr int kMinTrack = 10;  // shorter extents collapse, which fixes the orientation
}

SkinSlider::SkinSlider(SkinContext* context_, uint32_t knobId, const RECT& rect, int flags_, uint32_t valueOffset,
                       const char* label_, uint32_t labelOffset, const char* tooltip_, int notifyCode_)
    : SkinControl(context_, tooltip_), flags(flags_) {
    notifyCode = notifyCode_;
    LoadSkinBitmap(knob, knobId);
    valueDx = TextOffsetDx(valueOffset);
    valueDy = TextOffsetDy(valueOffset);
    labelDx = TextOffsetDx(labelOffset);
    labelDy = TextOffsetDy(labelOffset);
    if (label_) std::snprintf(label, sizeof label, "%s", label_);

    x0 = rect.left;
    y0 = rect.top;
    x1 = rect.right;
    y1 = rect.bottom;
    // For rect (20, 30, 120, 35) the height 5 is under kMinTrack, so y1 becomes 30 and the slider
    // is horizontal with extent 100; when both axes collapse, orientation is 2 with extent 0.
    if (x1 - x0 < kMinTrack) x1 = x0;
    if (y1 - y0 < kMinTrack) y1 = y0;
    orientation = x1 != x0 ? 1 : 2;
    digitsX = SliderDigits(x1 - x0, centred());
    digitsY = SliderDigits(y1 - y0, centred());
    // The frame spans the track plus half the knob on each side, with one more pixel on the
    // exclusive right and bottom: an 11 x 11 knob on that track gives (15, 25, 126, 36).
    frameRect = {x0 - knob.width / 2, y0 - knob.height / 2, x1 + knob.width / 2 + 1, y1 + knob.height / 2 + 1};
    ResetToDefault();
}

void SkinSlider::ResetToDefault() {
    // A centred slider starts mid-track (50 for extent 100); others start at the track start.
    posX = centred() ? (x1 - x0) / 2 : 0;
    posY = centred() ? (y1 - y0) / 2 : 0;
}

void SkinSlider::Clamp() {
    if (posX < 0) posX = 0;
    if (posX > x1 - x0) posX = x1 - x0;
    if (posY < 0) posY = 0;
    if (posY > y1 - y0) posY = y1 - y0;
}

int SkinSlider::GetValue() { return orientation == 1 ? posX : posY; }

int SkinSlider::ValueRange() { return orientation == 1 ? x1 - x0 : y1 - y0; }

void SkinSlider::SetValue(int value) {
    if (orientation == 1)
        posX = value;
    else
        posY = value;
    Clamp();
}

void SkinSlider::ValueText(char* out, size_t capacity) const {
    if (orientation == 1)
        SliderValueText(SliderShownValue(posX, x1 - x0, centred()), digitsX, out, capacity);
    else
        SliderValueText(SliderShownValue(posY, y1 - y0, centred()), digitsY, out, capacity);
}

void SkinSlider::Paint(HDC dc) {
    Clamp();
    if (!visible) {
        TileBackground(dc, x0 - 4, y0 - labelDy + 1, x1 + 5, y1 + 6);
        return;
    }
    HDC buffer = bufferDc();
    TileBackground(buffer, frameRect);
    const bool horizontal = orientation == 1;
    const int extent = horizontal ? x1 - x0 : y1 - y0;
    const int digits = horizontal ? digitsX : digitsY;
    const int boxWidth = (extent == 100 && !centred()) ? 18 : 6 * digits;
    valueRect = {x0 + valueDx, y0 - valueDy + 2, x0 + valueDx + boxWidth + 3, y0 - valueDy + 11};
    if (horizontal) {
        DrawGroove(buffer, x0, y0, x1, y1, context->scale);
        if (centred()) {
            SetLogicalPixel(buffer, context->scale, x0 + (x1 - x0) / 2, y0 - 2, kGrooveDark);
            SetLogicalPixel(buffer, context->scale, x0 + (x1 - x0) / 2 + 1, y0 - 2, kGrooveDark);
        }
    } else {
        DrawGroove(buffer, x0 + 1, y0, x0 + 1, y1, context->scale);
        if (centred()) {
            SetLogicalPixel(buffer, context->scale, x0 - 1, y0 + (y1 - y0) / 2, kGrooveDark);
            SetLogicalPixel(buffer, context->scale, x0 - 1, y0 + (y1 - y0) / 2 + 1, kGrooveDark);
        }
    }
    char text[16];
    ValueText(text, sizeof text);
    TileBackground(buffer, valueRect);
    TextAt(buffer, horizontal ? valueRect.left : x0 + valueDx, y0 - valueDy, text, context->scale);
    knob.DrawKeyed(buffer, x0 + posX - knob.width / 2, y0 + posY - knob.height / 2, 0, 0);
    TextAt(buffer, x0 + labelDx, y0 - labelDy, label, context->scale);
    BlitRect(dc, buffer, frameRect, context->scale);
    if (valueRect.right != 0) BlitRect(dc, buffer, valueRect, context->scale);
    // The label may lie outside frameRect and valueRect, the only areas copied from the buffer, so
    // it is also drawn straight on dc.
    TextAt(dc, x0 + labelDx, y0 - labelDy, label, context->scale);
}

int SkinSlider::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = MouseX(lParam), y = MouseY(lParam);
    switch (message) {
        case WM_MOUSEMOVE:
            if (dragging) {
                if (wParam == MK_LBUTTON) {
                    // Moves are measured from the press: pressed at x = 60 with posX = 40, the
                    // pointer at 75 gives nx = 55 before clamping. On a horizontal track y1 - y0
                    // is 0, so ny clamps to 0.
                    int nx = startX + (x - pressX), ny = startY + (y - pressY);
                    if (nx < 0) nx = 0;
                    if (ny < 0) ny = 0;
                    if (nx > x1 - x0) nx = x1 - x0;
                    if (ny > y1 - y0) ny = y1 - y0;
                    // Only a real change is redrawn, notified and consumed; otherwise the status
                    // line follows the pointer and the message passes on.
                    if (nx != posX || ny != posY) {
                        posX = nx;
                        posY = ny;
                        Redraw();
                        if (OverKnob(lParam)) ShowStatus(1);
                        Notify();
                        return 1;
                    }
                } else {
                    dragging = 0;  // released outside the dialog, or a modifier key is held
                }
            }
            ShowStatus(OverKnob(lParam) ? 1 : 0);
            return 0;
        case WM_LBUTTONDOWN:
            if (OverKnob(lParam)) {
                dragging = 1;
                // The start is saved so later moves add the pointer's displacement to it, rather
                // than jumping the knob's centre to the pointer.
                pressX = x;
                pressY = y;
                startX = posX;
                startY = posY;
            }
            return 0;  // the press is not consumed
        case WM_LBUTTONUP:
            dragging = 0;
            return 0;
        case WM_LBUTTONDBLCLK:
            if (!OverKnob(lParam)) return 0;
            ResetToDefault();
            Redraw();
            Notify();
            return 1;
        default:
            return 0;
    }
}

}  // namespace velquor
