#pragma once
// What a scaled window looks like to the user, measured from outside as a test sees it: the DPI it says it draws at,
// its client area's size, its skinned controls' and child windows' rectangles, the height of each child's font and
// each drop-down's field, and the client area's pixels as they are on the screen. Two measures of a window compare
// equal when the window is the same to the last pixel, whatever way it got there.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velquor {
namespace testing {

struct ChildLook {
    int id = 0;
    RECT rect = {};       // in client pixels
    int fontHeight = 0;   // the cell height of the child's font in pixels; 0 when it has none of its own
    int fieldHeight = 0;  // a drop-down's closed height in pixels; 0 for other children
};

struct WindowLook {
    int dpi = 0;
    SIZE client = {};
    std::vector<RECT> controls;  // the skin's controls in creation order (shown or hidden)
    std::vector<ChildLook> children;
    std::vector<uint32_t> pixels;  // the client area on the screen, rows top down, 0x00RRGGBB
};

// Measures `window` after it and its children have painted everything that was invalid.
WindowLook LookAt(HWND window);

// What differs between `want` and `got`, one finding a line (at most a few pixels named); empty when they are equal.
// The pixels of the controls in `changing` (a meter of the last render's time) are not compared.
std::string Differences(const WindowLook& want, const WindowLook& got, const std::vector<int>& changing = {});

// What differs between `scaled` and the 96-DPI look `at96` brought to the scaled look's DPI by the one rounding rule
// (velquor::ScreenScale::Px, edge by edge): the client area, every control's rectangle (of the controls in
// `measured`, whose size follows a text's extent, the top left corner only), every child's rectangle, each
// drop-down's field, and each child's font within a pixel of its 96-DPI height times the scale. Pixels are not
// compared. Empty when the look is the 96-DPI one scaled.
std::string ScaledDifferences(const WindowLook& at96, const WindowLook& scaled, const std::vector<int>& measured = {});

// Sends WM_DPICHANGED to `dpi` as Windows does when the window is dragged to a screen of that scale: the suggested
// rectangle keeps the window's top left corner and scales its size from the DPI the window says it draws at.
void MoveToScreenOfDpi(HWND window, int dpi);

// The visible dialog window of this thread other than `except`, or nullptr.
HWND ThreadDialog(HWND except = nullptr);

// Runs `action` once with the first dialog window of this thread that shows, from a thread timer (a modal dialog's
// own loop runs it); gives up after `patience` milliseconds.
void WhenADialogShows(std::function<void(HWND)> action, int patience = 20000);

// A window taken over screens of the scales `dpis` in turn, looked at on each, and back to 96.
struct ScaleTrip {
    WindowLook opened;
    std::vector<WindowLook> there;  // one for each of the scales
    std::string scaled;             // what differs on the way from the opened look scaled (ScaledDifferences)
    std::string back;               // what differs at 96 again from the opened look (Differences)
};
ScaleTrip TakeOverScales(HWND window, const std::vector<int>& dpis, const std::vector<int>& measured = {});

}  // namespace testing
}  // namespace velquor
