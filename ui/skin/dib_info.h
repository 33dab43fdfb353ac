#pragma once
// The header of a 24-bit device-independent bitmap with rows top down, as the skin's pictures are kept.
#include <windows.h>

namespace velquor {

inline BITMAPINFO TopDownDib24(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace velquor
