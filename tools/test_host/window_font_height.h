#pragma once
// The cell height in pixels of the font a window draws its text in (0 when it has no font of its own): what a test
// compares between a dialog opened at a scale and a dialog moved there. Header only: the Windows test program uses it
// too.
#include <windows.h>

namespace testhost {

inline int WindowFontHeight(HWND window) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HDC dc = font ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) return 0;
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return int(metrics.tmHeight);
}

}  // namespace testhost
