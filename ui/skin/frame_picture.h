#pragma once
// A texture's 44 x 44 framed picture (blue green red, rows top down) copied into the bitmap of a thumbnail button,
// whose pixels are 44 x 44 at 96 DPI and the scaled size elsewhere: there it is enlarged with the halftone filter.
#include <windows.h>

#include <cstdint>

#include "base/screen_scale.h"

namespace velquor {

void DrawFramePicture(HDC target, const ScreenScale& scale, const uint8_t* frame);
// A square picture of `side` pixels (blue green red, rows top down, no padding) copied as it is to (0, 0).
void DrawSquarePicture(HDC target, const uint8_t* picture, int side);

}  // namespace velquor
