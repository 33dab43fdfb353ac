#pragma once
// Resampling of the skin's keyed art: for a screen scale between two art sets the module takes the next larger set
// and resamples it once to the scale's size. Pure white (255, 255, 255) is the skin's "no pixel", so it is treated
// as transparent: each result pixel averages only the opaque source pixels under it, weighted by how much of the
// pixel's footprint they cover, and is white when less than half of the footprint is opaque. Opaque results are
// never pure white (254 instead, as the skin generator does).
//
// Pictures are 24-bit BGR rows as in a DIB: each row padded to a multiple of four bytes (KeyedArtStride), rows in
// either order, the result's rows in the same order as the source's. Portable.
#include <cstdint>
#include <vector>

#include "base/screen_scale.h"

namespace velquor {

// Bytes per row of a 24-bit DIB `width` pixels wide.
constexpr int KeyedArtStride(int width) { return (width * 3 + 3) & ~3; }

// Area-averages a width x height picture (rows `rowStride` bytes apart) to outWidth x outHeight, down or up: every
// result pixel covers the exact footprint [x * width / outWidth, (x + 1) * width / outWidth) of the source along
// each axis (so upscaling mixes at most two source pixels along an axis and keeps edges sharp). `out` receives
// outHeight rows of KeyedArtStride(outWidth) bytes. False (and `out` empty) for a size below 1, a stride too small
// for the width, or no source.
bool ResampleKeyedArt(const uint8_t* bgr, int width, int height, int rowStride, int outWidth, int outHeight,
                      std::vector<uint8_t>& out);

// The same for a strip of cells side by side: source cell i spans columns [sourceEdges[i], sourceEdges[i + 1]) and
// becomes result columns [outEdges[i], outEdges[i + 1]), resampled on its own so that nothing of a neighbour bleeds
// into it. Both edge lists start at 0, rise strictly and have one entry more than there are cells; they end at the
// source's and the result's width. False (and `out` empty) when they do not.
bool ResampleKeyedCells(const uint8_t* bgr, int height, int rowStride, const std::vector<int>& sourceEdges,
                        int outHeight, const std::vector<int>& outEdges, std::vector<uint8_t>& out);

// The column edges of `cells` cells of a strip `logicalWidth` 96-DPI pixels wide at `scale`: Px(i * logicalWidth
// / cells) for i = 0 ... cells (cells 1 or more, logicalWidth a multiple of cells).
std::vector<int> StripCellEdges(const ScreenScale& scale, int logicalWidth, int cells);

}  // namespace velquor
