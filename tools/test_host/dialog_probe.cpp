#include "tools/test_host/dialog_probe.h"

#include <cstdio>

#include "tools/test_host/screen_dpi.h"
#include "tools/test_host/window_font_height.h"

namespace testhost {

namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
constexpr WPARAM kMaxControls = 4096;  // a module that answers every index is not asked for ever

UINT ControlBoundsMessage() { return RegisterWindowMessageW(L"Velquor.ControlBounds"); }
UINT DialogDpiMessage() { return RegisterWindowMessageW(L"Velquor.DialogDpi"); }

struct ChildList {
    HWND dialog;
    FILE* out;
};

BOOL CALLBACK WriteChild(HWND child, LPARAM param) {
    const ChildList* list = reinterpret_cast<const ChildList*>(param);
    // EnumChildWindows visits grandchildren too (a combo box's own edit field): the dialog's own children only.
    if (GetParent(child) != list->dialog) return TRUE;
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, list->dialog, reinterpret_cast<POINT*>(&r), 2);
    std::fprintf(list->out, "child %d %ld %ld %ld %ld\n", GetDlgCtrlID(child), r.left, r.top, r.right, r.bottom);
    // The child's font: a move between scales must leave it the font the scale gives.
    if (const int height = WindowFontHeight(child))
        std::fprintf(list->out, "font %d %d\n", GetDlgCtrlID(child), height);
    return TRUE;
}

}  // namespace

UINT AskDialogDpi(HWND dialog) {
    const UINT message = DialogDpiMessage();
    return message ? UINT(SendMessageW(dialog, message, 0, 0)) : 0;
}

bool WriteDialogLayout(HWND dialog, const std::wstring& file, std::string& error) {
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    const UINT bounds = ControlBoundsMessage();
    for (WPARAM index = 0; bounds && index < kMaxControls; ++index) {
        RECT r = {};
        const LRESULT state = SendMessageW(dialog, bounds, index, reinterpret_cast<LPARAM>(&r));
        if (state == 0) break;
        std::fprintf(out, "control %u %d %ld %ld %ld %ld\n", unsigned(index), int(state), r.left, r.top, r.right,
                     r.bottom);
    }
    ChildList children = {dialog, out};
    EnumChildWindows(dialog, WriteChild, reinterpret_cast<LPARAM>(&children));
    RECT client = {};
    GetClientRect(dialog, &client);
    std::fprintf(out, "client %ld %ld\n", client.right, client.bottom);
    std::fprintf(out, "dpi %u\n", AskDialogDpi(dialog));
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

UINT SendDpiChange(HWND dialog, UINT dpi, RECT& suggested) {
    UINT old = AskDialogDpi(dialog);
    if (old == 0) old = WindowDpi(dialog);
    if (old == 0) old = 96;
    RECT window = {};
    GetWindowRect(dialog, &window);
    suggested.left = window.left;
    suggested.top = window.top;
    suggested.right = window.left + MulDiv(window.right - window.left, int(dpi), int(old));
    suggested.bottom = window.top + MulDiv(window.bottom - window.top, int(dpi), int(old));
    // Sent, not posted: lParam points at this rectangle, which must live while the dialog handles the message.
    SendMessageW(dialog, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return old;
}

}  // namespace testhost
