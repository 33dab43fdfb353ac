/*
 * Keeps a knob point inside a w x h square, draws the ring, knob, centre number and label, and
 * moves the knob with the mouse. Paint and the mouse handler work on posX and posY directly, while
 * GetValue and SetValue pass the point through DialSnap, so a drag keeps an unsnapped point until
 * the button is released.
 */
#include "ui/skin/angle_dial.h"

#include <cstdio>

#include "ui/skin/dial_geometry.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/text_offset.h"

namespace velquor {

AngleDial::AngleDial(SkinContext* context_, uint32_t knobId, const RECT& rect, int style_, const char* label_,
                     uint32_t labelOffset, const char* tooltip_, int notifyCode_)
    : SkinControl(context_, tooltip_), style(style_) {
    notifyCode = notifyCode_;
    LoadSkinBitmap(knob, knobId);
    x0 = rect.left;
    y0 = rect.top;
    x1 = rect.right;
    y1 = rect.bottom;
    w = x1 - x0;
    h = y1 - y0;
    posX = w / 2;
    posY = h / 2;
    if (label_) std::snprintf(label, sizeof label, "%s", label_);
    labelDx = TextOffsetDx(labelOffset);
    labelDy = TextOffsetDy(labelOffset);
    // The frame reaches half a knob beyond the square on each side, plus one pixel right and
    // bottom, so that a knob centred on the square's edge lies inside the area Paint blits.
    frameRect = {x0 - knob.width / 2, y0 - knob.height / 2, x1 + knob.width / 2 + 1, y1 + knob.height / 2 + 1};
}

void AngleDial::Snap() { DialSnap(posX, posY, w, h); }

int AngleDial::GetValue() {
    Snap();
    // Seven bits a coordinate: posX 50 and posY 25 pack to 25 x 128 + 50 = 3250.
    return ((posY << 7) & 0x3FFF) | (posX & 0x7F);
}

void AngleDial::SetValue(int value) {
    posX = value & 0x7F;
    posY = (value >> 7) & 0x7F;
    Snap();
}

int AngleDial::DisplayedNumber() const { return DialNumber(DialDirection(posX, posY, w, h)); }

void AngleDial::Paint(HDC dc) {
    if (posX < 0) posX = 0;
    if (posX > w) posX = w;
    if (posY < 0) posY = 0;
    if (posY > h) posY = h;
    if (!visible) {
        TileBackground(dc, x0, y0, x1, y1);
        return;
    }
    const double a = DialDirection(posX, posY, w, h);
    int kx = 0, ky = 0;
    DialRingPoint(a, w, h, kx, ky);
    char number[16];
    // At least two digits: a direction numbered 5 prints as 05.
    std::snprintf(number, sizeof number, "%.2i", DialNumber(a));

    HDC buffer = bufferDc();
    TileBackground(buffer, frameRect);
    // m and j run over w + 8 columns and h + 8 rows, shifted by -4, so the ring may be drawn 4
    // pixels beyond each edge of the square.
    for (int m = 0; m <= w + 7; ++m) {
        for (int j = 0; j <= h + 7; ++j) {
            uint8_t rgb[3];
            if (DialRingPixel(m, j, w, h, a, rgb))
                SetLogicalPixel(buffer, context->scale, x0 + m - 4, y0 + j - 4, RGB(rgb[0], rgb[1], rgb[2]));
        }
    }
    TextAt(buffer, x0 + w / 2 - 6, y0 + h / 2 - 6, number, context->scale);
    knob.DrawKeyed(buffer, x0 + kx - knob.width / 2, y0 + ky - knob.height / 2, 0, 0);
    TextAt(buffer, x0 + labelDx, y0 - labelDy, label, context->scale);
    BlitRect(dc, buffer, frameRect, context->scale);
    // The label is drawn again straight onto dc because it can lie outside frameRect, which is all
    // the blit copies.
    TextAt(dc, x0 + labelDx, y0 - labelDy, label, context->scale);
}

int AngleDial::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = MouseX(lParam), y = MouseY(lParam);
    const bool nearKnob = InRect(lParam, x0 + posX - kGrabDistance, y0 + posY - kGrabDistance,
                                 x0 + posX + kGrabDistance, y0 + posY + kGrabDistance);
    switch (message) {
        case WM_MOUSEMOVE:
            if (dragging) {
                // The drag continues only while the left button alone is held; any other button or
                // key state ends it.
                if (wParam == MK_LBUTTON) {
                    // The knob moves by the pointer's travel since the press rather than to the
                    // pointer, so a grab off the knob's centre does not make it jump.
                    int p = startX + (x - pressX), q = startY + (y - pressY);
                    if (p > w) p = w;
                    if (q > h) q = h;
                    // Below zero cannot happen through the mouse's unsigned coordinates unless the pointer left
                    // the square to the left or top; keep the stored point inside the square there too.
                    if (p < 0) p = 0;
                    if (q < 0) q = 0;
                    if (p != posX || q != posY) {
                        posX = p;
                        posY = q;
                        Redraw();
                        if (InRect(lParam, x0 + posX - kGrabDistance, y0 + posY - kGrabDistance,
                                   x0 + posX + kGrabDistance, y0 + posY + kGrabDistance))
                            ShowStatus(1);
                        Notify();
                        return 1;
                    }
                } else {
                    dragging = 0;
                }
            }
            ShowStatus(InBox(lParam, x0 + posX, y0 + posY, knob) ? 1 : 0);
            return 0;
        case WM_LBUTTONDOWN:
            if (nearKnob) {
                dragging = 1;
                pressX = x;
                pressY = y;
                startX = posX;
                startY = posY;
            }
            return 0;
        case WM_LBUTTONUP:
            // Release snaps the stored point but neither redraws nor notifies.
            dragging = 0;
            Snap();
            return 0;
        case WM_LBUTTONDBLCLK:
            if (!InRect(lParam, x0, y0, x1, y1)) return 0;
            // A double-click inside the square resets the knob to the top centre.
            posX = w / 2;
            posY = 0;
            Redraw();
            Notify();
            return 1;
        default:
            return 0;
    }
}

}  // namespace velquor
