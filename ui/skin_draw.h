#pragma once
// Drawing helpers of the skin: copies from the back buffer, text, the engraved groove and the two-pixel bevel.
#include <windows.h>

namespace velquor {

// The groove's three colours, from the lower/right line to the upper/left one.
constexpr COLORREF kGrooveLight = RGB(255, 245, 227);
constexpr COLORREF kGrooveMiddle = RGB(179, 170, 160);
constexpr COLORREF kGrooveDark = RGB(82, 6, 6);

// Copies `rect` from the back buffer to the same place on dc.
void BlitRect(HDC dc, HDC bufferDc, const RECT& rect);
// The whole string at (x, y) with the DC's font and text colour.
void TextAt(HDC dc, int x, int y, const char* text);
// A three-pixel engraved line from (x1, y1) towards (x2, y2), end point excluded; left to right or top to bottom.
void DrawGroove(HDC dc, int x1, int y1, int x2, int y2);
// A two-pixel frame around (left, top)-(right, bottom): black outside, light inside.
void DrawBevel(HDC dc, int left, int top, int right, int bottom);

}  // namespace velquor
