#pragma once
// Turns the renderer's preview output into the rows of a 24-bit top-down display bitmap, in place.
#include <cstdint>

#include "ui/skin/checkerboard.h"

namespace velquor {

// The panel's colour outside the image: RGB(227, 217, 203).
constexpr uint8_t kOutsideRed = 227, kOutsideGreen = 217, kOutsideBlue = 203;

// `buffer` holds bmpHeight rows of bmpWidth pixels at `planes` bytes (red, green, blue[, alpha]). Afterwards it holds
// rows of bmpWidth x 3 bytes in blue-green-red order: pixels outside imageCols x imageRows in the outside colour,
// 3-plane pixels swapped, 4-plane pixels composed over a checkerboard of 255 and 192 by their alpha.
void ConvertPreviewToDisplay(uint8_t* buffer, int planes, int bmpWidth, int bmpHeight, int imageCols, int imageRows);

// The bytes of one row of a 24-bit display bitmap `width` pixels wide: rows of bitmaps are whole 4-byte words.
inline int DisplayRowBytes(int width) { return (width * 3 + 3) & ~3; }
// Spreads `height` packed rows of width x 3 bytes to DisplayRowBytes(width) apart, in place (the buffer holds
// DisplayRowBytes(width) x height bytes). Nothing moves when the packed rows are whole words already.
void PadDisplayRows(uint8_t* buffer, int width, int height);

}  // namespace velquor
