#pragma once
// Writers for the skin's files: Windows bitmaps (24-bit, or 8-bit with a palette) and a monochrome cursor.
#include <string>
#include <vector>

#include "tools/skin/canvas.h"

namespace velquor {
namespace skin {

// Bottom-up BI_RGB bitmap of `depth` 24 or 8. An 8-bit picture keeps its colours exactly when it has at most 256;
// otherwise the most frequent 256 are kept and every pixel takes the nearest of them. Returns false on a write error.
bool WriteBitmap(const std::string& path, int width, int height, const std::vector<Rgb>& pixels, int depth);

// A monochrome size x size cursor (size 1 ... 255) from rows of text: 'X' black, 'o' white, anything else
// transparent; hot spot (hx, hy).
bool WriteCursor(const std::string& path, const std::vector<std::string>& rows, int size, int hx, int hy);

// An icon with one image per canvas (device sizes 1 ... 256, square), each with an alpha channel (32 bits per
// pixel) and the mask of its uncovered pixels.
bool WriteIcon(const std::string& path, const std::vector<const Canvas*>& images);

}  // namespace skin
}  // namespace velquor
