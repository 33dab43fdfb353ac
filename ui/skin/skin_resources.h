#pragma once
// Process-wide resources of the skin: the two UI fonts for each screen scale in use (created on first use; a scale's
// fonts live while a window holds them, and a few more scales are kept for later), the hand cursor (kept until the
// module unloads), and the module whose resources the skin loads by default.
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

// "MS Sans Serif", height 13, at 96 DPI; a TrueType sans serif of height 13 x scale at other scales (the bitmap
// face has no sizes to scale to). nullptr before the first AttachWindow.
HFONT SkinNormalFont(const ScreenScale& scale = ScreenScale());
HFONT SkinUnderlinedFont(const ScreenScale& scale = ScreenScale());
// A window's share of the fonts of the scale it draws at: while held, they are never deleted to make room for
// another scale's. hold() moves the share to a new scale; the share ends with release() or the holder.
class SkinFontHold {
public:
    SkinFontHold() = default;
    ~SkinFontHold() { release(); }
    SkinFontHold(const SkinFontHold&) = delete;
    SkinFontHold& operator=(const SkinFontHold&) = delete;
    void hold(const ScreenScale& scale);
    void release();

private:
    static void ReleaseHold(int dpi);
    bool held_ = false;
    int dpi_ = 0;
};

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
