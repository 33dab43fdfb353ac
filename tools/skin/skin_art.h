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

}  // namespace skin
}  // namespace velquor
