#pragma once
// The checkerboard that shows through transparent pixels, in the preview and in the colour swatch.

namespace velquor {

// 1 where a 4 x 4-pixel checkerboard has its light square at row i, column j.
inline int CheckerLight(int i, int j) { return ((i >> 2) & 1) ^ ((j >> 2) & 1); }

}  // namespace velquor
