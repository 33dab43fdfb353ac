#pragma once
// Drawing helpers of the skin: copies from the back buffer, text, the engraved groove and the two-pixel bevel.
// Coordinates are 96-DPI; the helpers draw at the given scale (a 96-DPI pixel becomes a block of device pixels).
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

// The groove's three colours, from the lower/right line to the upper/left one.
constexpr COLORREF kGrooveLight = RGB(255, 245, 227);
constexpr COLORREF kGrooveMiddle = RGB(179, 170, 160);
constexpr COLORREF kGrooveDark = RGB(82, 6, 6);

// The device rectangle of a 96-DPI one.
RECT DeviceRect(const ScreenScale& scale, const RECT& rect);
// Copies `rect` from the back buffer to the same place on dc.
void BlitRect(HDC dc, HDC bufferDc, const RECT& rect, const ScreenScale& scale = ScreenScale());
// The whole string at (x, y) with the DC's font and text colour.
void TextAt(HDC dc, int x, int y, const char* text, const ScreenScale& scale = ScreenScale());
// One 96-DPI pixel: a single pixel at 96 DPI, its block of device pixels otherwise.
void SetLogicalPixel(HDC dc, const ScreenScale& scale, int x, int y, COLORREF color);
// A filled 96-DPI rectangle (right and bottom exclusive).
void FillLogicalRect(HDC dc, const ScreenScale& scale, const RECT& rect, COLORREF color);
// A three-pixel engraved line from (x1, y1) towards (x2, y2), end point excluded; left to right or top to bottom.
void DrawGroove(HDC dc, int x1, int y1, int x2, int y2, const ScreenScale& scale = ScreenScale());
// A two-pixel frame around (left, top)-(right, bottom): black outside, light inside.
void DrawBevel(HDC dc, int left, int top, int right, int bottom, const ScreenScale& scale = ScreenScale());

}  // namespace velquor
