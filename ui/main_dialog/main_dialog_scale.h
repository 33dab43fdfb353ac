#pragma once
// The main dialog at its screen scale (through its ScaledDialog): its children placed when it opens, and the move to
// another scale when the window is dragged to a screen of another DPI, with what the main dialog draws itself.
#include <windows.h>

namespace velquor {

struct MainDialogSession;

// Lays the dialog's children out for its scale when it opens: the template's children, the preset list and the
// name box (parked) at their 96-DPI places times the scale, for a client area of 905 x 643.
void PlaceMainDialogChildren(MainDialogSession& s);
// WM_DPICHANGED: draws everything at the new DPI from now on, in the suggested window rectangle (or where the
// window is when there is none). Settings, history, the mode and the page stay as they are.
void RescaleMainDialog(MainDialogSession& s, WPARAM wParam, LPARAM lParam);

}  // namespace velquor
