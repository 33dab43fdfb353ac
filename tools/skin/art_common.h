#pragma once
// Colours and building blocks shared by the skin's pictures.
#include "tools/skin/canvas.h"

namespace velquor {
namespace skin {

constexpr Rgb kInk = {70, 44, 36};          // glyphs
constexpr Rgb kRim = {120, 100, 84};        // outlines of plates
constexpr Rgb kPlateTop = {246, 239, 226};
constexpr Rgb kPlateBottom = {198, 185, 166};
constexpr Rgb kGreen = {62, 112, 60};       // confirming actions
constexpr Rgb kRed = {150, 50, 38};         // cancelling and removing actions
constexpr Rgb kBead = {128, 46, 36};        // knobs, in the family of the groove's dark line
constexpr Rgb kBeadLight = {222, 160, 130};

// The dialog background's tile, 57 x 96-DPI pixels wide and 82 high.
constexpr int kPaperTileWidth = 57;
constexpr int kPaperTileHeight = 82;

// Deterministic per-pixel grain in -1 ... 1.
float Grain(int x, int y);
// Device pixel (x, y) of the warm paper of the dialogs at `scale`, tiled from (0, 0) with the tile's device size:
// soft waves whose periods divide the tile exactly (so that it joins seamlessly at every scale) and a faint grain
// of 96-DPI pixels, a few levels either side of the matte colour.
Rgb PaperColor(const ScreenScale& scale, int x, int y);

// A round button plate with a one-pixel rim and a top-lit face.
void RoundPlate(Canvas& c, float cx, float cy, float radius);
// A rounded rectangular plate covering (left, top)-(right, bottom).
void RectPlate(Canvas& c, float left, float top, float right, float bottom, float radius);
// A triangular arrow head at the end of an arc (angle in degrees clockwise from 12 o'clock), pointing along the
// arc clockwise or counter-clockwise.
Shape ArcArrowHead(float cx, float cy, float radius, float deg, bool clockwise, float size);
// Capital letters of a 5 x 7 pixel font, drawn crisp at (x, y); returns the x after the text.
int PixelText(Canvas& c, int x, int y, const char* text, Rgb color);
// A floppy-disk sign in a 10 x 11 box at (x, y).
void DiskSign(Canvas& c, float x, float y, Rgb color);

}  // namespace skin
}  // namespace velquor
