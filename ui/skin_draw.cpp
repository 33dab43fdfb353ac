#include "ui/skin_draw.h"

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
void BevelEdge(HDC dc, int x1, int y1, int x2, int y2, COLORREF first, COLORREF second) {
    StepLine(x1, y1, x2, y2, [&](int x, int y, bool horizontal) {
        SetPixelV(dc, x, y, first);
        if (horizontal)
            SetPixelV(dc, x, y + 1, second);
        else
            SetPixelV(dc, x + 1, y, second);
    });
}

}  // namespace

void BlitRect(HDC dc, HDC bufferDc, const RECT& rect) {
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bufferDc, rect.left, rect.top,
           SRCCOPY);
}

void TextAt(HDC dc, int x, int y, const char* text) {
    if (text) TextOutA(dc, x, y, text, int(std::strlen(text)));
}

void DrawGroove(HDC dc, int x1, int y1, int x2, int y2) {
    StepLine(x1, y1, x2, y2, [&](int x, int y, bool horizontal) {
        if (horizontal) {
            SetPixelV(dc, x, y + 1, kGrooveLight);
            SetPixelV(dc, x, y, kGrooveMiddle);
            SetPixelV(dc, x, y - 1, kGrooveDark);
        } else {
            SetPixelV(dc, x + 1, y, kGrooveLight);
            SetPixelV(dc, x, y, kGrooveMiddle);
            SetPixelV(dc, x - 1, y, kGrooveDark);
        }
    });
}

void DrawBevel(HDC dc, int left, int top, int right, int bottom) {
    const COLORREF black = RGB(0, 0, 0);
    BevelEdge(dc, left - 2, top - 2, left - 2, bottom + 2, black, kGrooveLight);
    BevelEdge(dc, left - 1, top - 2, right + 2, top - 2, black, kGrooveLight);
    BevelEdge(dc, right, top - 1, right, bottom + 2, kGrooveLight, black);
    BevelEdge(dc, left - 1, bottom, right + 1, bottom, kGrooveLight, black);
}

}  // namespace velquor
