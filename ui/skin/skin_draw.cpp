#include "ui/skin/skin_draw.h"

#include <cstdlib>
#include <cstring>

namespace velquor {

namespace {

// Walks the line from (x1, y1) towards (x2, y2) along its longer axis, end point excluded, and calls
// plot(x, y, horizontal) for each step.
template <class Plot>
void StepLine(int x1, int y1, int x2, int y2, Plot plot) {
    const int dx = x2 - x1, dy = y2 - y1;
    if (std::abs(dy) < std::abs(dx)) {
        for (int x = x1; x < x2; ++x) plot(x, y1 + (2 * dy * (x - x1)) / dx / 2, true);
    } else {
        for (int y = y1; y < y2; ++y) plot(x1 + (2 * dx * (y - y1)) / dy / 2, y, false);
    }
}

// One bevel edge: `first` on the line, `second` one pixel further right (vertical edges) or down (horizontal).
void BevelEdge(HDC dc, const ScreenScale& scale, int x1, int y1, int x2, int y2, COLORREF first, COLORREF second) {
    // Straight edges (all the skin draws) are two filled bands: the same pixels as the steps below, in two calls.
    if (y1 == y2 && x2 > x1) {
        FillLogicalRect(dc, scale, RECT{x1, y1, x2, y1 + 1}, first);
        FillLogicalRect(dc, scale, RECT{x1, y1 + 1, x2, y1 + 2}, second);
        return;
    }
    if (x1 == x2 && y2 > y1) {
        FillLogicalRect(dc, scale, RECT{x1, y1, x1 + 1, y2}, first);
        FillLogicalRect(dc, scale, RECT{x1 + 1, y1, x1 + 2, y2}, second);
        return;
    }
    StepLine(x1, y1, x2, y2, [&](int x, int y, bool horizontal) {
        SetLogicalPixel(dc, scale, x, y, first);
        if (horizontal)
            SetLogicalPixel(dc, scale, x, y + 1, second);
        else
            SetLogicalPixel(dc, scale, x + 1, y, second);
    });
}

}  // namespace

RECT DeviceRect(const ScreenScale& scale, const RECT& rect) {
    return RECT{scale.Px(rect.left), scale.Px(rect.top), scale.Px(rect.right), scale.Px(rect.bottom)};
}

void BlitRect(HDC dc, HDC bufferDc, const RECT& rect, const ScreenScale& scale) {
    const RECT r = DeviceRect(scale, rect);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, bufferDc, r.left, r.top, SRCCOPY);
}

void TextAt(HDC dc, int x, int y, const char* text, const ScreenScale& scale) {
    if (text) TextOutA(dc, scale.Px(x), scale.Px(y), text, int(std::strlen(text)));
}

void SetLogicalPixel(HDC dc, const ScreenScale& scale, int x, int y, COLORREF color) {
    if (scale.unit()) {
        SetPixelV(dc, x, y, color);
        return;
    }
    FillLogicalRect(dc, scale, RECT{x, y, x + 1, y + 1}, color);
}

void FillLogicalRect(HDC dc, const ScreenScale& scale, const RECT& rect, COLORREF color) {
    // An opaque empty text run fills a rectangle with the background colour without a brush.
    const RECT r = DeviceRect(scale, rect);
    const COLORREF previous = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

void DrawGroove(HDC dc, int x1, int y1, int x2, int y2, const ScreenScale& scale) {
    if (x1 == x2 || y1 == y2) {
        // Straight grooves (all the skin draws): three bands at once, the pixels the steps below would set.
        if (y1 == y2 && x2 > x1) {
            FillLogicalRect(dc, scale, RECT{x1, y1 + 1, x2, y1 + 2}, kGrooveLight);
            FillLogicalRect(dc, scale, RECT{x1, y1, x2, y1 + 1}, kGrooveMiddle);
            FillLogicalRect(dc, scale, RECT{x1, y1 - 1, x2, y1}, kGrooveDark);
        } else if (x1 == x2 && y2 > y1) {
            FillLogicalRect(dc, scale, RECT{x1 + 1, y1, x1 + 2, y2}, kGrooveLight);
            FillLogicalRect(dc, scale, RECT{x1, y1, x1 + 1, y2}, kGrooveMiddle);
            FillLogicalRect(dc, scale, RECT{x1 - 1, y1, x1, y2}, kGrooveDark);
        }
        return;
    }
    StepLine(x1, y1, x2, y2, [&](int x, int y, bool horizontal) {
        if (horizontal) {
            SetLogicalPixel(dc, scale, x, y + 1, kGrooveLight);
            SetLogicalPixel(dc, scale, x, y, kGrooveMiddle);
            SetLogicalPixel(dc, scale, x, y - 1, kGrooveDark);
        } else {
            SetLogicalPixel(dc, scale, x + 1, y, kGrooveLight);
            SetLogicalPixel(dc, scale, x, y, kGrooveMiddle);
            SetLogicalPixel(dc, scale, x - 1, y, kGrooveDark);
        }
    });
}

void DrawBevel(HDC dc, int left, int top, int right, int bottom, const ScreenScale& scale) {
    const COLORREF black = RGB(0, 0, 0);
    BevelEdge(dc, scale, left - 2, top - 2, left - 2, bottom + 2, black, kGrooveLight);
    BevelEdge(dc, scale, left - 1, top - 2, right + 2, top - 2, black, kGrooveLight);
    BevelEdge(dc, scale, right, top - 1, right, bottom + 2, kGrooveLight, black);
    BevelEdge(dc, scale, left - 1, bottom, right + 1, bottom, kGrooveLight, black);
}

}  // namespace velquor
