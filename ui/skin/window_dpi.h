#pragma once
// The DPI a window is drawn at: GetDpiForWindow where the system has it (Windows 10 1607 on), else the window DC's
// LOGPIXELSX. A window of a thread that is not DPI aware reports 96 on Windows, which then scales it as a bitmap.
#include <windows.h>

namespace velquor {

int WindowDpi(HWND window);

// Keeps the system from rescaling the dialog's fonts and child windows on its own when the DPI changes (per-monitor
// v2 dialogs, Windows 10 1703 on): the dialog lays itself out on WM_DPICHANGED. Nothing where the call is missing.
void TakeOverDialogScaling(HWND dialog);

// The registered messages a test program sends to a skinned dialog: the bounds of control `wParam` (creation order)
// into the RECT at lParam in client pixels, answering 0 (no such control), 1 (shown) or 2 (hidden); and the DPI
// the dialog draws at.
UINT ControlBoundsMessage();
UINT DialogDpiMessage();

}  // namespace velquor
