#include "ui/skin/window_dpi.h"

namespace velquor {

namespace {

template <class Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const GetDpiForWindowFn getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return int(dpi);
    }
    HDC dc = GetDC(window);
    if (!dc) return 96;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return dpi > 0 ? dpi : 96;
}

void TakeOverDialogScaling(HWND dialog) {
    // DDC_DISABLE_ALL: no automatic resizing of the dialog, its fonts or its controls.
    using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
    static const SetDialogDpiChangeBehaviorFn set =
        User32Function<SetDialogDpiChangeBehaviorFn>("SetDialogDpiChangeBehavior");
    constexpr int kDisableAll = 1;
    if (set && dialog) set(dialog, kDisableAll, kDisableAll);
}

UINT ControlBoundsMessage() {
    static const UINT message = RegisterWindowMessageW(L"Velquor.ControlBounds");
    return message;
}

UINT DialogDpiMessage() {
    static const UINT message = RegisterWindowMessageW(L"Velquor.DialogDpi");
    return message;
}

}  // namespace velquor
