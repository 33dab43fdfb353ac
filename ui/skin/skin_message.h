#pragma once
// The private message by which skinned controls report user actions to their dialog:
// wParam = command code, lParam = 0 or a mouse position.
namespace velquor {

constexpr unsigned kWmSkinCommand = 0x0500;
#define WM_SKIN_COMMAND 0x0500

}  // namespace velquor
