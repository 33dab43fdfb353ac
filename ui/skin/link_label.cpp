/*
 * Draws a link label's text in the skin's underlined font and keeps its hit rectangle in step with
 * the drawn text, so the mouse handling tests the same area that was painted. The rectangle is
 * measured at each paint and again on a rescale. Until the first paint it is empty at the label's
 * position, which keeps the label from reacting to the mouse.
 */
#include "ui/skin/link_label.h"

#include <cstdio>
#include <cstring>

#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

LinkLabel::LinkLabel(SkinContext* context_, POINT position, const char* text_, int notifyCode_, const char* tooltip_)
    : SkinControl(context_, tooltip_), x(position.x), y(position.y) {
    notifyCode = notifyCode_;
    // The text is cut to kTextSize - 1 characters; a null text leaves it empty.
    if (text_) std::snprintf(text, sizeof text, "%s", text_);
    hitRect = {x, y, x, y};
}

void LinkLabel::Paint(HDC dc) {
    const ScreenScale& scale = context->scale;
    HFONT font = SkinUnderlinedFont(scale);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, visited ? RGB(128, 0, 128) : RGB(0, 0, 255));
    TextAt(dc, x, y, text, context->scale);
    // The colour goes back to black after the text, so the next drawing on dc does not start in
    // the link colour.
    SetTextColor(dc, RGB(0, 0, 0));
    // Measured while the underlined font is still selected, so the hit rectangle matches the text
    // just drawn.
    Measure(dc);
    if (previous) SelectObject(dc, previous);
}

void LinkLabel::Measure(HDC dc) {
    const ScreenScale& scale = context->scale;
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    // The text's extent is in device pixels; the hit rectangle, like every position here, is 96-DPI.
    hitRect = {x, y, scale.Logical(scale.Px(x) + size.cx), scale.Logical(scale.Px(y) + size.cy)};
}

void LinkLabel::Rescale() {
    // An empty rectangle means no paint has measured the text yet, so there is nothing to measure
    // again.
    if (!context || !context->window || hitRect.right <= hitRect.left) return;  // not measured yet: the paint will
    HDC dc = GetDC(context->window);
    if (!dc) return;
    HFONT font = SkinUnderlinedFont(context->scale);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    Measure(dc);
    if (previous) SelectObject(dc, previous);
    ReleaseDC(context->window, dc);
}

int LinkLabel::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The width test keeps an unmeasured label, whose rectangle is empty at its position, from
    // catching the mouse.
    const bool over = InRect(lParam, hitRect.left, hitRect.top, hitRect.right, hitRect.bottom) &&
                      hitRect.right > hitRect.left;
    switch (message) {
        case WM_MOUSEMOVE:
            if (over) {
                ShowStatus(1);
                if (HCURSOR hand = SkinHandCursor(context->scale)) SetCursor(hand);
                return 1;  // consumed: later controls keep their hands off the cursor
            }
            // Anywhere else the status line is cleared and the message is left to the other
            // controls.
            ShowStatus(0);
            return 0;
        case WM_LBUTTONDOWN:
            if (!over) return 0;
            visited = 1;
            Notify();
            return 1;
        default:
            return 0;
    }
}

}  // namespace velquor
