#pragma once
// The main dialog at its screen scale: its window and child windows placed and sized at the scale, and the move to
// another scale when the window is dragged to a screen of another DPI.
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

struct MainDialogSession;

// Moves and sizes child `item` to `place` (x, y, width, height at 96 DPI) at the scale.
void PlaceDialogItem(HWND dialog, const ScreenScale& scale, int item, const RECT& place, bool repaint);
// The window's size for a client area of 905 x 643 at the scale, keeping its frame.
SIZE MainWindowSizeFor(HWND dialog, const ScreenScale& scale);
// Gives the child windows the skin's font of the scale (at 96 DPI they keep the template's).
void SetChildFonts(HWND dialog, const ScreenScale& scale);
// Lays the dialog's children out for its scale when it opens: the template's children at their 96-DPI places times
// the scale, the preset list and the name box at theirs, every place remembered for a later move, the list's
// closed height matched to the scale.
void PlaceMainDialogChildren(MainDialogSession& s);
// WM_DPICHANGED: draws everything at `dpi` from now on, in the suggested window rectangle (or where the window is
// when there is none). Settings, history, the mode and the page stay as they are.
void RescaleMainDialog(MainDialogSession& s, int dpi, const RECT* suggested);

}  // namespace velquor
