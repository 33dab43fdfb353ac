/*
 * Builds and tears down the skinned test window. The constructor registers a plain window class
 * once, creates a popup window and points skin resource lookups at the test program's own module.
 * It then attaches the skin with a fixed status rectangle and backs a 32-bit DIB with a memory DC
 * that becomes the context's paintDc. The destructor clears paintDc before destroying the skin,
 * then frees the DC, bitmap and window. TakeCommands drains WM_SKIN_COMMAND messages, Background
 * samples the tiled background, and Mark paints marker rectangles on the memory screen.
 */
#include "tests/ui/skin_test_window.h"

#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"

namespace velquor {
namespace testing {

namespace {
const char kClassName[] = "VelquorSkinTestWindow";

void RegisterTestClass() {
    // The static flag registers the class once per process, and every later test window reuses it.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    registered = true;
}
}  // namespace

SkinTestWindow::SkinTestWindow(ParamStore* store) {
    // Not shown: controls draw through the screen DC below, and destroying a mapped window costs seconds under Wine.
    RegisterTestClass();
    window = CreateWindowExA(0, kClassName, "skin test", WS_POPUP, 10, 10, kWidth, kHeight, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    HMODULE self = GetModuleHandleA(nullptr);
    // Set before skin.Create so the skin loads its bitmaps from this program's resources.
    SetSkinResourceModule(self);
    skin.Create(&context, self, store);
    const RECT status = {55, 440, 505, 454};
    skin.AttachWindow(window, kSkinBackground, kSkinHandCursor, &status);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB top-down, so memory rows run in the same order as screen
    // rows.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    screenBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    screen = CreateCompatibleDC(nullptr);
    SelectObject(screen, screenBitmap);
    SelectObject(screen, SkinNormalFont());
    SetBkMode(screen, TRANSPARENT);
    context.paintDc = screen;
    // Drains any commands posted while the skin was being attached, so a test sees only the
    // commands its own actions cause.
    TakeCommands();
}

SkinTestWindow::~SkinTestWindow() {
    // paintDc is cleared before the skin is destroyed and before the screen DC is deleted, so the
    // context never holds a DC that is gone.
    context.paintDc = nullptr;
    skin.Destroy();
    DeleteDC(screen);
    DeleteObject(screenBitmap);
    DestroyWindow(window);
}

std::vector<SkinCommand> SkinTestWindow::TakeCommands() {
    std::vector<SkinCommand> commands;
    MSG msg;
    while (PeekMessageA(&msg, window, WM_SKIN_COMMAND, WM_SKIN_COMMAND, PM_REMOVE))
        commands.push_back({int(msg.wParam), msg.lParam});
    return commands;
}

COLORREF SkinTestWindow::Background(int x, int y) const {
    const SkinBitmap* bg = context.background;
    // Coordinates wrap by the tile size because the background repeats across the dialog: with a
    // 64-pixel-wide tile, x = 70 reads column 6.
    return GetPixel(bg->dc, x % bg->width, y % bg->height);
}

void SkinTestWindow::Mark(const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(screen, &r, brush);
    DeleteObject(brush);
}

}  // namespace testing
}  // namespace velquor
