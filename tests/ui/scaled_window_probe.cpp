/*
 * Measures a skinned dialog from outside and compares measures. LookAt first drains queued
 * messages and repaints, then asks the window for its DPI and each skinned control's bounds
 * through its own messages, walks the child windows for rectangles, font heights and drop-down
 * field heights, and copies the client area from the screen. Differences compares two measures at
 * the same DPI, pixels included, and ScaledDifferences compares a scaled measure with the 96-DPI
 * one through ScreenScale::Px. TakeOverScales chains measuring, MoveToScreenOfDpi and comparing,
 * ending at 96 DPI again. WhenADialogShows keeps a single pending action in a global that a 50 ms
 * thread timer polls.
 */
#include "tests/ui/scaled_window_probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/screen_scale.h"
#include "tools/test_host/window_font_height.h"

#include "ui/skin/window_dpi.h"

namespace velquor {
namespace testing {

namespace {

bool IsDropDown(HWND child) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    // Only the low two style bits are checked; CBS_SIMPLE is 1, so the drop-down and drop-down
    // list styles both count. A class name longer than 15 characters is cut off and cannot match.
    return _wcsicmp(kind, L"ComboBox") == 0 && (GetWindowLongPtrW(child, GWL_STYLE) & 3) != CBS_SIMPLE;
}

std::vector<uint32_t> ClientPixels(HWND window, SIZE size) {
    std::vector<uint32_t> pixels;
    // An empty vector comes back for a zero-sized client area and when the bitmap or DC cannot be
    // made, and it compares unequal in size with any filled measure.
    if (size.cx <= 0 || size.cy <= 0) return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height makes the rows top down, and 32 bits give one uint32_t per pixel, matching
    // WindowLook::pixels.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    if (bitmap && memory) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        POINT corner = {0, 0};
        ClientToScreen(window, &corner);
        // From the screen, as the user sees it: the dialog's own drawing and its child windows together.
        BitBlt(memory, 0, 0, size.cx, size.cy, screen, corner.x, corner.y, SRCCOPY);
        // GDI may batch drawing, so the bits are only read after the flush.
        GdiFlush();
        const uint32_t* p = static_cast<const uint32_t*>(bits);
        pixels.assign(p, p + size_t(size.cx) * size_t(size.cy));
        // The top byte is cleared, leaving 0x00RRGGBB as WindowLook::pixels promises.
        for (uint32_t& v : pixels) v &= 0xFFFFFF;
        SelectObject(memory, previous);
    }
    if (memory) DeleteDC(memory);
    if (bitmap) DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Lets the window and its children paint what is invalid, with posted work (a re-render's repaint) drained first.
void Settle(HWND window) {
    // Three rounds, since painting and dispatching can post more work that in turn invalidates
    // more.
    for (int round = 0; round < 3; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER) continue;  // a test's own step timer runs its steps itself
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Paints whatever is invalid in the window and all its children now, instead of waiting
        // for WM_PAINT.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

std::string Rect(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld-%ld,%ld", r.left, r.top, r.right, r.bottom);
    return text;
}

}  // namespace

WindowLook LookAt(HWND window) {
    WindowLook look;
    if (!window) return look;
    Settle(window);
    // The DPI is the window's own answer to its private message, not the system's.
    look.dpi = int(SendMessageW(window, DialogDpiMessage(), 0, 0));
    RECT client = {};
    GetClientRect(window, &client);
    look.client = SIZE{client.right, client.bottom};
    for (int i = 0;; ++i) {
        RECT r = {};
        // Indices are asked in turn until the window answers 0; each nonzero answer has filled r.
        if (SendMessageW(window, ControlBoundsMessage(), WPARAM(i), reinterpret_cast<LPARAM>(&r)) == 0) break;
        look.controls.push_back(r);
    }
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ChildLook c;
        c.id = GetDlgCtrlID(child);
        GetWindowRect(child, &c.rect);
        // GetWindowRect gives screen coordinates; mapping its two corners as points turns them
        // into client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&c.rect), 2);
        c.fontHeight = testhost::WindowFontHeight(child);
        // Left at 0 for every other kind of child, so only drop-downs compare a field height.
        if (IsDropDown(child)) c.fieldHeight = c.rect.bottom - c.rect.top;  // closed: the field alone
        look.children.push_back(c);
    }
    look.pixels = ClientPixels(window, look.client);
    return look;
}

std::string Differences(const WindowLook& want, const WindowLook& got, const std::vector<int>& changing) {
    std::string out;
    char line[200];
    if (want.dpi != got.dpi) {
        std::snprintf(line, sizeof line, "draws at %d DPI, not %d\n", got.dpi, want.dpi);
        out += line;
    }
    if (want.client.cx != got.client.cx || want.client.cy != got.client.cy) {
        std::snprintf(line, sizeof line, "client area %ldx%ld, not %ldx%ld\n", got.client.cx, got.client.cy,
                      want.client.cx, want.client.cy);
        out += line;
    }
    if (want.controls.size() != got.controls.size()) {
        std::snprintf(line, sizeof line, "%zu controls, not %zu\n", got.controls.size(), want.controls.size());
        out += line;
    }
    // Rectangles are compared only over the shorter list; a count difference has already been
    // reported.
    for (size_t i = 0; i < want.controls.size() && i < got.controls.size(); ++i)
        if (!EqualRect(&want.controls[i], &got.controls[i]))
            out += "control " + std::to_string(i) + " at " + Rect(got.controls[i]) + ", not " +
                   Rect(want.controls[i]) + "\n";
    if (want.children.size() != got.children.size()) {
        std::snprintf(line, sizeof line, "%zu child windows, not %zu\n", got.children.size(), want.children.size());
        out += line;
    }
    for (size_t i = 0; i < want.children.size() && i < got.children.size(); ++i) {
        const ChildLook &w = want.children[i], &g = got.children[i];
        const std::string name = "child " + std::to_string(w.id);
        if (w.id != g.id) out += name + " is " + std::to_string(g.id) + " here\n";
        if (!EqualRect(&w.rect, &g.rect)) out += name + " at " + Rect(g.rect) + ", not " + Rect(w.rect) + "\n";
        if (w.fontHeight != g.fontHeight)
            out += name + "'s font " + std::to_string(g.fontHeight) + " pixels high, not " +
                   std::to_string(w.fontHeight) + "\n";
        if (w.fieldHeight != g.fieldHeight)
            out += name + "'s field " + std::to_string(g.fieldHeight) + " pixels high, not " +
                   std::to_string(w.fieldHeight) + "\n";
    }
    if (want.pixels.size() != got.pixels.size()) {
        out += "the client areas' pixels cannot be compared\n";
    } else {
        size_t differing = 0;
        std::string named;
        // A pixel index is turned back into a point, x = i % cx and y = i / cx: with cx = 300, i =
        // 650 is (50, 2). Points inside any listed control's rectangle in `want` are skipped;
        // indices out of range are ignored.
        const auto unchanging = [&](size_t i) {
            const POINT p = {LONG(i % size_t(want.client.cx)), LONG(i / size_t(want.client.cx))};
            for (int c : changing)
                if (c >= 0 && size_t(c) < want.controls.size() && PtInRect(&want.controls[size_t(c)], p)) return false;
            return true;
        };
        for (size_t i = 0; i < want.pixels.size(); ++i) {
            if (want.pixels[i] == got.pixels[i] || !unchanging(i)) continue;
            // Every differing pixel is counted but only the first three are named.
            if (++differing <= 3 && want.client.cx > 0) {
                std::snprintf(line, sizeof line, " (%ld,%ld) %06X not %06X", long(i % size_t(want.client.cx)),
                              long(i / size_t(want.client.cx)), unsigned(got.pixels[i]), unsigned(want.pixels[i]));
                named += line;
            }
        }
        if (differing) out += std::to_string(differing) + " pixels of the client area differ:" + named + "\n";
    }
    return out;
}

std::string ScaledDifferences(const WindowLook& at96, const WindowLook& scaled, const std::vector<int>& measured) {
    const ScreenScale scale(scaled.dpi);
    // Each edge is scaled on its own, so a scaled width is Px(right) - Px(left) rather than Px of
    // the width.
    const auto px = [&](const RECT& r) { return RECT{scale.Px(r.left), scale.Px(r.top), scale.Px(r.right), scale.Px(r.bottom)}; };
    std::string out;
    if (scaled.client.cx != scale.Px(at96.client.cx) || scaled.client.cy != scale.Px(at96.client.cy))
        out += "client area " + std::to_string(scaled.client.cx) + "x" + std::to_string(scaled.client.cy) + " at " +
               std::to_string(scaled.dpi) + " DPI\n";
    if (at96.controls.size() != scaled.controls.size()) out += "the controls differ in number\n";
    for (size_t i = 0; i < at96.controls.size() && i < scaled.controls.size(); ++i) {
        const RECT want = px(at96.controls[i]), got = scaled.controls[i];
        // A control in `measured` is checked by its top left corner only; every other control by
        // all four edges.
        const bool text = std::find(measured.begin(), measured.end(), int(i)) != measured.end();
        if (text ? (want.left != got.left || want.top != got.top) : !EqualRect(&want, &got))
            out += "control " + std::to_string(i) + " at " + Rect(got) + ", not " + Rect(want) + "\n";
    }
    if (at96.children.size() != scaled.children.size()) out += "the child windows differ in number\n";
    for (size_t i = 0; i < at96.children.size() && i < scaled.children.size(); ++i) {
        const ChildLook &w = at96.children[i], &g = scaled.children[i];
        const std::string name = "child " + std::to_string(w.id);
        const RECT want = px(w.rect);
        if (!EqualRect(&want, &g.rect)) out += name + " at " + Rect(g.rect) + ", not " + Rect(want) + "\n";
        // Children with no font of their own (height 0) are skipped, and a scaled height within
        // one pixel passes.
        if (w.fontHeight && std::abs(g.fontHeight - scale.Px(w.fontHeight)) > 1)
            out += name + "'s font " + std::to_string(g.fontHeight) + " pixels high, not about " +
                   std::to_string(scale.Px(w.fontHeight)) + "\n";
    }
    return out;
}

void MoveToScreenOfDpi(HWND window, int dpi) {
    const int from = int(SendMessageW(window, DialogDpiMessage(), 0, 0));
    // A window that answers 0 or less is taken to draw at 96 DPI.
    const int old = from > 0 ? from : 96;
    RECT r = {};
    GetWindowRect(window, &r);
    // The size scales by the new DPI over the old and the corner stays: 400 pixels wide at 96
    // becomes MulDiv(400, 144, 96) = 600 at 144.
    RECT suggested = {r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old),
                      r.top + MulDiv(r.bottom - r.top, dpi, old)};
    // The DPI goes in both words of wParam, as the X and Y values.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

namespace {

struct Search {
    HWND except;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    // #32770 is the standard dialog class; returning FALSE stops the enumeration at the first
    // match.
    if (window != search->except && IsWindowVisible(window) && wcscmp(kind, L"#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND ThreadDialog(HWND except) {
    Search search = {except, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// A single pending action, owned through this pointer, and the tick count after which the timer
// stops looking.
std::function<void(HWND)>* g_action = nullptr;
DWORD g_deadline = 0;

void CALLBACK LookForADialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = ThreadDialog();
    // Keeps polling until a dialog shows or the deadline passes.
    if (!dialog && GetTickCount() < g_deadline) return;
    KillTimer(nullptr, id);
    std::function<void(HWND)>* action = g_action;
    // Cleared before the call, so an action that calls WhenADialogShows again installs a new one
    // instead of having the running one deleted under it.
    g_action = nullptr;
    // At the deadline with no dialog the action is deleted without running.
    if (action && dialog) (*action)(dialog);
    delete action;
}

}  // namespace

void WhenADialogShows(std::function<void(HWND)> action, int patience) {
    // A still pending action is replaced and never runs.
    delete g_action;
    g_action = new std::function<void(HWND)>(std::move(action));
    g_deadline = GetTickCount() + DWORD(patience);
    // A thread timer with no window, so any message loop on this thread, a modal dialog's
    // included, dispatches it every 50 ms.
    SetTimer(nullptr, 0, 50, LookForADialog);
}

ScaleTrip TakeOverScales(HWND window, const std::vector<int>& dpis, const std::vector<int>& measured) {
    ScaleTrip trip;
    trip.opened = LookAt(window);
    for (int dpi : dpis) {
        MoveToScreenOfDpi(window, dpi);
        trip.there.push_back(LookAt(window));
        // When the window does not report the requested DPI, only that is recorded; its rectangles
        // are not compared.
        if (trip.there.back().dpi != dpi)
            trip.scaled += "draws at " + std::to_string(trip.there.back().dpi) + " DPI after a move to " +
                           std::to_string(dpi) + "\n";
        else
            trip.scaled += ScaledDifferences(trip.opened, trip.there.back(), measured);
    }
    // After the trip the window goes back to 96 DPI and is compared with the opened look, pixels
    // included, with no controls exempted.
    MoveToScreenOfDpi(window, 96);
    trip.back = Differences(trip.opened, LookAt(window));
    return trip;
}

}  // namespace testing
}  // namespace velquor
