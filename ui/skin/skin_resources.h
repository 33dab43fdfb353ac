#pragma once
// Process-wide resources of the skin: the two UI fonts for each screen scale in use and the hand cursor (created
// on first use and kept until the module unloads), and the module whose resources the skin loads by default.
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

// "MS Sans Serif", height 13, at 96 DPI; a TrueType sans serif of height 13 x scale at other scales (the bitmap
// face has no sizes to scale to). nullptr before the first AttachWindow.
HFONT SkinNormalFont(const ScreenScale& scale = ScreenScale());
HFONT SkinUnderlinedFont(const ScreenScale& scale = ScreenScale());
// A new font of the skin's face, `height` pixels at 96 DPI, for the scale (the caller deletes it).
HFONT CreateSkinFont(int height, const ScreenScale& scale, bool underline = false);
// The hand cursor drawn for the scale's art set (32, 48, 64 or 96 pixels), else the 32-pixel one.
HCURSOR SkinHandCursor(const ScreenScale& scale = ScreenScale());
// Creates the 96-DPI fonts and remembers `module` and cursor `cursorId` unless done already.
void EnsureSkinResources(HMODULE module, int cursorId);
// Deletes the fonts and forgets the cursors (the module is being unloaded).
void ReleaseSkinResources();

// The module that carries the skin: the plug-in module in the DLL, the program itself in the gallery and the tests.
HMODULE SkinResourceModule();
void SetSkinResourceModule(HMODULE module);

// A window DC prepared as the controls expect it: normal font of the scale, transparent text background.
HDC GetSkinWindowDc(HWND window, const ScreenScale& scale = ScreenScale());

}  // namespace velquor
