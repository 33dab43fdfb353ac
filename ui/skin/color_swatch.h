#pragma once
// The cutoff colour's swatch and its popup menu. A click opens the menu with four rows: the host's foreground and
// background colours, the host's colour picker, and transparency (only for images with a transparency plane).
// The value packs red, green, blue in bits 0-23 and the chosen row (the mode) in bits 24-25.
#include <cstdint>

#include "ui/skin/skin_control.h"

namespace velquor {

enum ColorMode : int { kColorForeground = 0, kColorBackground = 1, kColorPicker = 2, kColorTransparent = 3 };

class ColorSwatch : public SkinControl {
public:
    ColorSwatch(SkinContext* context, const RECT& rect, int notifyCode, const char* tooltip);

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return swatchRect; }
    int GetValue() override;
    void SetValue(int value) override;

    // Applies menu row m; false (and nothing changed) for anything but 0 ... 3.
    bool Select(int m);

    // The host's state as the swatch sees it: colours from the filter record (black without one), the plane count
    // of the parameter store (3 without one).
    uint32_t HostForeground() const;
    uint32_t HostBackground() const;
    int Planes() const;
    // Runs the host's colour picker on `custom`; true when the user chose a colour (then stored in `custom`).
    bool RunHostPicker();

    RECT swatchRect = {};
    uint32_t color = 0;   // red | green << 8 | blue << 16 | opacity << 24
    int mode = kColorPicker;
    uint32_t custom = 0;  // red | green << 8 | blue << 16
};

// A colour box: caption at (ox, oy), then the rectangle moved by (ox, oy) filled with c (its top byte the opacity;
// transparent shows a 4 x 4 checkerboard, or "NA" on a 3-plane image), framed by a bevel.
void DrawColorBox(HDC dc, const RECT& rect, uint32_t c, int ox, int oy, const char* caption, int planes,
                  const ScreenScale& scale = ScreenScale());

// The menu's row for a release at client y: (y - 6) / 22 truncated toward zero; row 3 becomes -1 without a
// transparency plane. Rows above 3 choose nothing.
int ColorMenuRowAt(int y, int planes);

// The menu's choice after it closed: -1 none, 0 ... 3 a row (test hook).
int LastColorMenuChoice();

}  // namespace velquor
