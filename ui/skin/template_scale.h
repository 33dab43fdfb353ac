#pragma once
// Dialogs made from a resource template are laid out by the dialog manager in units of their font, and at another
// DPI the font, and so the layout, grows by about the scale but not by the scale exactly. This lays such a dialog
// out as it is at 96 DPI times the scale: the client area and every child window, edge by edge with the one
// rounding rule, so that the skin's 96-DPI coordinates of the dialog keep meaning what they mean at 96.
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

// Nothing at 96 DPI, where the dialog manager's layout is the 96-DPI layout.
void ScaleTemplateDialog(HWND dialog, const ScreenScale& scale);

}  // namespace velquor
