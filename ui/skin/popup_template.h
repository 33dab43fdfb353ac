#pragma once
// Popup windows of controls are modal dialogs built from an in-memory template: WS_POPUP | WS_BORDER |
// DS_MODALFRAME, no items, zero position and size, empty menu, class and title. The popup places itself in
// WM_INITDIALOG from the creation parameter, a screen point packed as (y << 16) | x.
#include <windows.h>

#include <cstdint>

namespace velquor {

constexpr DWORD kPopupStyle = 0x80800080;  // WS_POPUP | WS_BORDER | DS_MODALFRAME

// Runs the popup modally over `owner`; returns what EndDialog was given, or -1.
INT_PTR RunPopup(HWND owner, DLGPROC procedure, int x, int y);

inline LPARAM PackScreenPoint(int x, int y) { return LPARAM((uint32_t(uint16_t(y)) << 16) | uint16_t(x)); }
inline int PackedPointX(LPARAM p) { return int(int16_t(p & 0xFFFF)); }
inline int PackedPointY(LPARAM p) { return int(int16_t((p >> 16) & 0xFFFF)); }

}  // namespace velquor
