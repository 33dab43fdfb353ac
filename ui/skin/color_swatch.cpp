/*
 * Implements the colour swatch control and its modal popup menu. A left click on the swatch stores
 * the swatch and its context in file-scope globals, runs the popup with ColorMenuProc through
 * RunPopup, then reads g_menuChoice back and clears the globals. A picker choice stands only if
 * the host's picker returns true. The menu's procedure runs inside DialogBarrier, so an exception
 * closes it with no choice. Select turns a menu row into `color` and `mode`, and GetValue and
 * SetValue pack these into one int.
 */
#include "ui/skin/color_swatch.h"

#include "engine/param_store.h"
#include "ui/skin/checkerboard.h"
#include "ui/skin/dialog_barrier.h"
#include "ui/skin/gdi_guards.h"
#include "ui/skin/host_colours.h"
#include "ui/skin/popup_template.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {

// Top byte of `color`: nonzero means opaque, zero means transparent.
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kInitialColor = 227 | (217 << 8) | (203 << 16);
// Menu geometry in 96-DPI pixels; row n's caption sits at y = 8 + 22 n.
constexpr int kMenuSize = 104;
constexpr int kMenuRowHeight = 22;
constexpr int kMenuFirstRow = 8;
constexpr int kMenuRows = 4;

// The open menu (it is modal, so there is at most one).
ColorSwatch* g_menuSwatch = nullptr;
SkinContext* g_menuContext = nullptr;
// -1 means no row chosen.
int g_menuChoice = -1;

void PaintMenu(HWND popup) {
    PaintScope paint(popup);
    const PAINTSTRUCT& ps = paint.info();
    const ScreenScale scale = g_menuContext ? g_menuContext->scale : ScreenScale();
    WindowDc windowDc(popup, GetSkinWindowDc(popup, scale));
    HDC dc = windowDc.get();
    // Draws only while HandleMouse has a swatch registered, which is only during its RunPopup
    // call.
    if (dc && g_menuSwatch) {
        // The paint rectangle is in device pixels; the tile takes 96-DPI ones (covering it, rounded outwards).
        if (g_menuContext && g_menuContext->background)
            g_menuContext->background->Tile(dc, scale.Logical(ps.rcPaint.left), scale.Logical(ps.rcPaint.top),
                                            scale.Logical(ps.rcPaint.right - 1) + 1,
                                            scale.Logical(ps.rcPaint.bottom - 1) + 1);
        SetTextColor(dc, RGB(0, 0, 0));
        const int planes = g_menuSwatch->Planes();
        const RECT box = {70, 0, 86, 16};  // with the offset x 5: caption at 5, box at 75 ... 91
        // The fourth entry's top byte is zero, so DrawColorBox shows it as transparent: a
        // checkerboard, or "NA" on 3 planes.
        const uint32_t colors[kMenuRows] = {g_menuSwatch->HostForeground() | kOpaque,
                                            g_menuSwatch->HostBackground() | kOpaque,
                                            (g_menuSwatch->custom & 0xFFFFFF) | kOpaque, 0};
        const char* captions[kMenuRows] = {"Foreground", "Background", "Picker", "Transparent"};
        for (int row = 0; row < kMenuRows; ++row)
            DrawColorBox(dc, box, colors[row], 5, kMenuFirstRow + row * kMenuRowHeight, captions[row], planes, scale);
    }
}

INT_PTR MenuDispatch(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The packed point is on the screen, in device pixels; the menu is kMenuSize at 96 DPI.
            const int side = g_menuContext ? g_menuContext->scale.Px(kMenuSize) : kMenuSize;
            // Places the menu with its bottom-right corner at the packed point.
            MoveWindow(popup, PackedPointX(lParam) - side, PackedPointY(lParam) - side, side, side, FALSE);
            // Reset so that a menu closed without a left-button release reports no choice.
            g_menuChoice = -1;
            return FALSE;
        }
        case WM_PAINT:
            PaintMenu(popup);
            return TRUE;
        case WM_LBUTTONUP:
        {
            // Sign-extends the high word, so a release above the client area gives a negative y.
            const int y = int(int16_t((lParam >> 16) & 0xFFFF));
            g_menuChoice = ColorMenuRowAt(g_menuContext ? g_menuContext->scale.Logical(y) : y,
                                          g_menuSwatch ? g_menuSwatch->Planes() : 3);
        }
            // Every left-button release closes the menu, after its row has been recorded; the
            // close goes through the IDCANCEL branch below.
            SendMessageA(popup, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        // A right click closes with g_menuChoice still -1 from WM_INITDIALOG.
        case WM_RBUTTONDOWN:
            SendMessageA(popup, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(popup, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// A failure closes the menu with no choice.
INT_PTR CALLBACK ColorMenuProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    // The failure path also clears the choice, so HandleMouse sees no row.
    return DialogBarrier(popup, nullptr, [&] { return MenuDispatch(popup, message, wParam, lParam); },
                         [](HWND window) {
                             g_menuChoice = -1;
                             EndDialog(window, 0);
                         });
}

}  // namespace

int ColorMenuRowAt(int y, int planes) {
    // Example: y = 52 gives 46 / 22 = 2 (Picker); y = 80 gives 3 (Transparent), which becomes -1
    // with 3 planes or fewer. Larger rows come back unchanged and Select rejects them.
    const int row = (y - 6) / kMenuRowHeight;
    if (row == kColorTransparent && planes <= 3) return -1;
    return row;
}

int LastColorMenuChoice() { return g_menuChoice; }

void DrawColorBox(HDC dc, const RECT& rect, uint32_t c, int ox, int oy, const char* caption, int planes,
                  const ScreenScale& scale) {
    if (caption) TextAt(dc, ox, oy, caption, scale);
    const bool opaque = (c >> 24) != 0;
    // A transparent colour on 4 planes still draws its box, as a checkerboard.
    if (planes > 3 || opaque) {
        for (int i = 0; i < rect.bottom - rect.top; ++i) {
            for (int j = 0; j < rect.right - rect.left; ++j) {
                // The swatch's layout has red in the low byte, as COLORREF does, so the channels
                // carry over directly.
                COLORREF p = RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
                // Light squares are white and dark ones grey 192, alternating every 4 pixels.
                if (!opaque) p = CheckerLight(i, j) ? RGB(255, 255, 255) : RGB(192, 192, 192);
                SetLogicalPixel(dc, scale, rect.left + ox + j, rect.top + oy + i, p);
            }
        }
    } else {
        TextAt(dc, rect.left + ox, rect.top + oy, "NA", scale);
    }
    DrawBevel(dc, rect.left + ox, rect.top + oy, rect.right + ox, rect.bottom + oy, scale);
}

ColorSwatch::ColorSwatch(SkinContext* context_, const RECT& rect, int notifyCode_, const char* tooltip_)
    : SkinControl(context_, tooltip_), swatchRect(rect), color(kInitialColor | kOpaque), custom(kInitialColor) {
    notifyCode = notifyCode_;
}

uint32_t ColorSwatch::HostForeground() const {
    return context && context->hostColours ? context->hostColours->foreground() : 0;
}

uint32_t ColorSwatch::HostBackground() const {
    return context && context->hostColours ? context->hostColours->background() : 0;
}

int ColorSwatch::Planes() const { return context && context->paramStore ? context->paramStore->planes : 3; }

bool ColorSwatch::RunHostPicker() {
    return context && context->hostColours && context->hostColours->pickColour(custom);
}

bool ColorSwatch::Select(int m) {
    switch (m) {
        case kColorForeground:
            color = HostForeground() | kOpaque;
            break;
        case kColorBackground:
            color = HostBackground() | kOpaque;
            break;
        case kColorTransparent:
            // Only an image with 4 planes keeps transparency. Clearing the top byte keeps the
            // current RGB and makes it transparent.
            if (Planes() == 4) {
                color &= 0xFFFFFF;
                break;
            }
            // Example: with 3 planes, row 3 leaves mode 2 and colour `custom` made opaque.
            m = kColorPicker;  // no transparency plane: as the picker row
            [[fallthrough]];
        case kColorPicker:
            color = (custom & 0xFFFFFF) | kOpaque;
            break;
        default:
            return false;
    }
    mode = m;
    return true;
}

// Mode goes in bits 24 and up and the colour's RGB in bits 0-23. Example: mode 3 with RGB 0x112233
// gives 0x03112233.
int ColorSwatch::GetValue() { return int((uint32_t(mode) << 24) | (color & 0xFFFFFF)); }

void ColorSwatch::SetValue(int value) {
    // The value's RGB goes into `custom`, not into `color`. Select then sets `color` from host
    // colours or `custom`; in transparent mode it keeps the earlier RGB of `color`.
    custom = uint32_t(value) & 0xFFFFFF;
    mode = (value >> 24) & 3;
    color = (color & 0xFFFFFF) | (mode == kColorTransparent ? 0 : kOpaque);
    Select(mode);
}

void ColorSwatch::Paint(HDC dc) {
    if (visible)
        DrawColorBox(dc, swatchRect, color, 0, 0, nullptr, Planes(), context->scale);
    else
        TileBackground(dc, swatchRect.left - 2, swatchRect.top - 2, swatchRect.right + 2, swatchRect.bottom + 2);
}

int ColorSwatch::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Coordinates arrive in 96-DPI units when dispatched through DialogSkin::PreDispatch.
    const bool over = InRect(lParam, swatchRect.left, swatchRect.top, swatchRect.right, swatchRect.bottom);
    if (message == WM_MOUSEMOVE) {
        ShowStatus(over ? 1 : 0);
        return 0;
    }
    if (message != WM_LBUTTONDOWN || !over) return 0;

    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const ScreenScale& scale = context->scale;
    // The popup's right edge lands one logical pixel left of the swatch, since MenuDispatch
    // subtracts the menu side from the point.
    const int px = origin.x + scale.Px(swatchRect.left - 1);
    // With 104 logical pixels above the swatch, the menu ends just above it. Otherwise its bottom
    // is at swatch bottom + 104, so it opens below the swatch.
    const int py = swatchRect.top >= kMenuSize ? origin.y + scale.Px(swatchRect.top - 1)
                                               : origin.y + scale.Px(swatchRect.bottom + kMenuSize);
    // Set before RunPopup because ColorMenuProc reads them; cleared afterwards so that no later
    // paint or click reaches this swatch through them.
    g_menuSwatch = this;
    g_menuContext = context;
    g_menuChoice = -1;
    RunPopup(window, ColorMenuProc, px, py);
    int choice = g_menuChoice;
    g_menuSwatch = nullptr;
    g_menuContext = nullptr;
    // A cancelled host picker turns the choice into none.
    if (choice == kColorPicker && !RunHostPicker()) choice = -1;
    g_menuChoice = choice;
    // Notifies even for no choice; Select(-1) returns false, so nothing is redrawn then.
    Notify();
    if (Select(choice)) Redraw();
    return 1;
}

}  // namespace velquor
