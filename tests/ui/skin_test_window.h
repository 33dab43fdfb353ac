#pragma once
// A skinned test window: a real top-level window with a DialogSkin attached, the skin's resources taken from the
// test program itself, and a memory "screen" DC in the context's paintDc so that everything the controls draw can
// be read back exactly. Commands the controls post are collected from the message queue.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "engine/param_store.h"
#include "ui/skin/dialog_skin.h"
#include "ui/skin/skin_context.h"

namespace velquor {
namespace testing {

struct SkinCommand {
    int code;
    LPARAM lParam;
};

class SkinTestWindow {
public:
    static constexpr int kWidth = 640, kHeight = 480;

    // With a store, the skin links to it (and records the module folder in the registry, which the fixture fakes).
    explicit SkinTestWindow(ParamStore* store = nullptr);
    ~SkinTestWindow();

    HWND window = nullptr;
    SkinContext context;
    DialogSkin skin;
    HDC screen = nullptr;  // stands in for the window DC: Paint targets and paintDc
    HBITMAP screenBitmap = nullptr;

    // Pending WM_SKIN_COMMAND messages, taken from the queue.
    std::vector<SkinCommand> TakeCommands();
    // Colour of a pixel of the back buffer or the screen.
    COLORREF Buffer(int x, int y) const { return GetPixel(context.bufferDc, x, y); }
    COLORREF Screen(int x, int y) const { return GetPixel(screen, x, y); }
    // The background tile's colour at (x, y) of the dialog.
    COLORREF Background(int x, int y) const;
    // Fills a rectangle of the screen DC with a marker colour.
    void Mark(const RECT& r, COLORREF color);
};

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace testing
}  // namespace velquor
