#include "ui/skin/state_button.h"

#include <cstdio>
#include <cstring>

#include "ui/skin/skin_draw.h"
#include "ui/skin/text_offset.h"

namespace velquor {

StateButton::StateButton(SkinContext* context_, const RECT& rect, uint32_t stripId, uint32_t labelOffset,
                         const char* label_, int first_, int negLast, const char* tooltip_, int notifyCode_,
                         int style)
    : SkinControl(context_, tooltip_) {
    notifyCode = notifyCode_;
    if (style & kStateButtonHolder) {
        holder = 1;
        return;
    }
    LoadSkinBitmap(strip, stripId);
    const int side = strip.height;
    cellRect = {rect.left, rect.top, rect.left + side, rect.top + side};
    outerRect = {rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
    first = first_;
    state = first_;
    last = -negLast;
    labelDx = TextOffsetDx(labelOffset);
    labelDy = TextOffsetDy(labelOffset);
    if (label_) std::snprintf(label, sizeof label, "%s", label_);
}

int StateButton::GetValue() { return holder ? state : state - first; }

void StateButton::SetValue(int value) {
    if (holder) {
        state = value;
        return;
    }
    state = value + first;
    if (state < first) state = first;
    if (state > last) state = last;
}

void StateButton::Paint(HDC dc) {
    if (holder) return;
    if (!visible) {
        TileBackground(dc, outerRect);
        return;
    }
    const int side = strip.height;
    if ((state + 1) * side > strip.width || state < 0) return;
    HDC buffer = bufferDc();
    strip.CopyColumns(buffer, state * side, cellRect.left, (state + 1) * side, cellRect.top);
    BlitRect(dc, buffer, cellRect, context->scale);
    const int labelX = cellRect.left + labelDx, labelY = cellRect.top - labelDy;
    // Away from 96 DPI the label's font is smoothed: text drawn again over itself grows darker at its edges with
    // every redraw, so the label's ground is laid first. (The 96-DPI face is a bitmap face: drawn again, the same.)
    if (label[0] && !context->scale.unit()) {
        SIZE extent = {};
        if (GetTextExtentPoint32A(dc, label, int(std::strlen(label)), &extent)) {
            const ScreenScale& scale = context->scale;
            TileBackground(dc, labelX, labelY, scale.Logical(scale.Px(labelX) + extent.cx) + 1,
                           scale.Logical(scale.Px(labelY) + extent.cy) + 1);
        }
    }
    TextAt(dc, labelX, labelY, label, context->scale);
}

void StateButton::Step(int delta) {
    state += delta;
    if (state > last) state = first;
    if (state < 0) state = last;
    if (HDC dc = paintDc()) Paint(dc);
}

int StateButton::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (holder) return 0;
    const bool over = InRect(lParam, cellRect.left, cellRect.top, cellRect.right, cellRect.bottom);
    if (!over) {
        if (message == WM_MOUSEMOVE) ShowStatus(0);
        if (state & 1) {
            --state;  // the pointer left between press and release: settle without notifying
            if (HDC dc = paintDc()) Paint(dc);
        }
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            ShowStatus(1);
            return 0;
        case WM_LBUTTONDOWN:
            Step(+1);
            return 1;
        case WM_RBUTTONDOWN:
            Step(-1);
            return 1;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (!(state & 1)) return 0;
            Step(message == WM_LBUTTONUP ? +1 : -1);
            Notify();
            return 1;
        default:
            return 0;
    }
}

}  // namespace velquor
