#pragma once
// Questions to the module's dialog about its layout, and the screen changes Windows tells a per-monitor aware window
// about. The module answers two registered window messages:
//   RegisterWindowMessageW(L"Velquor.ControlBounds"): wParam a control's index (the dialog's skinned controls in
//     creation order, from 0), lParam a RECT* filled in client-area device pixels; returns 0 when there is no control
//     with that index, 1 when the control is shown, 2 when it is hidden.
//   RegisterWindowMessageW(L"Velquor.DialogDpi"): returns the DPI the dialog draws at (0: the module does not answer).
#include <windows.h>

#include <string>

namespace testhost {

// Writes the dialog's layout to `file`, one item a line:
//   control INDEX STATE LEFT TOP RIGHT BOTTOM   (STATE 1 shown, 2 hidden; none when the module does not answer)
//   child ID LEFT TOP RIGHT BOTTOM              (each direct child window, its window rectangle in client coordinates)
//   font ID HEIGHT                              (after a child with a font of its own: the font's cell height)
//   client WIDTH HEIGHT
//   dpi N                                       (the module's answer; 0 when it gives none)
// False with a message when the file cannot be written.
bool WriteDialogLayout(HWND dialog, const std::wstring& file, std::string& error);

// The DPI the dialog says it draws at; 0 when it does not answer.
UINT AskDialogDpi(HWND dialog);

// Sends WM_DPICHANGED to `dpi` as Windows does when the window moves to a screen of that scale: wParam the new DPI
// twice, lParam the suggested window rectangle, the current one with its size scaled by dpi / the old DPI (the
// dialog's answer, else the window's DPI, else 96) and the same top-left corner. Returns the old DPI used.
UINT SendDpiChange(HWND dialog, UINT dpi, RECT& suggested);

}  // namespace testhost
