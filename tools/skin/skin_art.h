#pragma once
// The pictures of the skin: one drawing per bitmap id, and the hand cursor.
#include <string>
#include <vector>

#include "tools/skin/canvas.h"

namespace velquor {
namespace skin {

// The dialog background's mean colour: anti-aliased edges are blended towards it.
constexpr Rgb kMatte = {221, 211, 196};

// Draws bitmap `id` at width x height; false for an id without a drawing.
bool DrawSkinPicture(int id, Canvas& canvas);

// Rows of the 32 x 32 hand cursor ('X' black, 'o' white) and its hot spot.
std::vector<std::string> HandCursorRows();
constexpr int kHandHotX = 9;
constexpr int kHandHotY = 1;

// The hand cursor at `scale`: Px(32) rows of Px(32) (the pixel rows above at 96 DPI, drawn from outlines of the
// same hand at larger scales, with an outline of Px(1) pixels), and its hot spot (Px(kHandHotX), Px(kHandHotY)).
std::vector<std::string> HandCursorRowsAt(const ScreenScale& scale);

}  // namespace skin
}  // namespace velquor
