/*
 * Declares one drawing function per factory texture; each takes the image's width and height in
 * pixels and returns an art::Image whose rgb bytes run red, green, blue per pixel, rows top to
 * bottom, built to tile like the art patterns.
 */
#pragma once
// The drawings of the factory textures, one function each, in the image's size.
#include "art.h"

namespace art {

Image DrawBackground03(int w, int h);
Image DrawBackground04(int w, int h);
Image DrawBackground05(int w, int h);
Image DrawBackground06(int w, int h);
Image DrawBackground07(int w, int h);
Image DrawBackground09(int w, int h);
Image DrawCellsGreen(int w, int h);
Image DrawChessBoard(int w, int h);
Image DrawFlowers(int w, int h);
Image DrawFramework(int w, int h);
Image DrawGray14(int w, int h);
Image DrawHeap(int w, int h);
Image DrawStucco(int w, int h);
Image DrawTileSquares(int w, int h);
Image DrawTileBricks(int w, int h);
Image DrawTileScales(int w, int h);
Image DrawTileWeave(int w, int h);
Image DrawTileMarble(int w, int h);
Image DrawTileMosaic(int w, int h);
Image DrawTileRipples(int w, int h);
Image DrawTileCobbles(int w, int h);

}  // namespace art
