#pragma once
// The skin's 96-DPI text face, "MS Sans Serif" in its 96-DPI strikes, on a system of any DPI. The font mapper answers
// the face's name with the strikes made for the system's DPI (on a system set to 144 DPI, the 120-DPI strikes, whose
// smallest cell is 16 pixels high): a dialog drawn at 96 DPI on a screen of its own would then draw larger text than
// the same dialog opened on a 96-DPI system. Where that happens, the 96-DPI strikes are loaded for this process only.
#include <windows.h>

namespace velquor {

// "MS Sans Serif" with cells `height` pixels high (the caller deletes it).
HFONT CreateBitmapFace96(int height, bool underline);
// Gives back the strikes loaded for the process, if any (the module is being unloaded).
void ReleaseBitmapFace96();

}  // namespace velquor
