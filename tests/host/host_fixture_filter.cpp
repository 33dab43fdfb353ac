// A small filter module for checking the test host itself (tools/test_host): it inverts the colour planes of the
// whole image in one continue call. A copy named HostFixture-MODE.8bf shows a plain modal dialog first (MODE
// "dialog"), calls the colour picker ("picker") or breaks one of the rules a host watches for ("overrun",
// "inputwrite", "endless", "thread", "noresult", "crash"), so that the host's checks can be seen to catch it. For the
// host's monkey, "stuckbox" shows a dialog with a preset list (control 1033, as the plug-in's) that opens a window
// no input closes, and "leftover" leaves a window open after its dialog. For the host's layout questions and screen
// changes, "probe" shows a dialog with a preset list that answers the registered messages the plug-in answers
// (tools/test_host/dialog_probe.h) and follows WM_DPICHANGED.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tools/test_host/host_filter_record.h"

using namespace testhost;

namespace {

char g_mode[64];
int g_planes = 3;

bool Mode(const char* name) { return std::strcmp(g_mode, name) == 0; }

constexpr UINT kOpenStubborn = WM_APP + 1;
constexpr WORD kPresetListId = 1033;

// Ignores every input: no button, Escape or click ends it.
INT_PTR CALLBACK StubbornDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A modal dialog of 200 x 100 dialog units titled `title`, with a combo box kPresetListId when asked.
INT_PTR RunTemplate(HWND owner, const char* title, bool presetList, DLGPROC procedure) {
    alignas(4) WORD templ[64] = {};
    DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(templ);
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t->cx = 200;
    t->cy = 100;
    t->cdit = presetList ? 1 : 0;
    // After the template: no menu, the default class, the title.
    WORD* p = reinterpret_cast<WORD*>(t + 1);
    *p++ = 0;
    *p++ = 0;
    for (const char* c = title; *c; ++c) *p++ = WORD(*c);
    *p++ = 0;
    if (presetList) {
        if ((p - templ) % 2) *p++ = 0;  // items start on a DWORD
        DLGITEMTEMPLATE* item = reinterpret_cast<DLGITEMTEMPLATE*>(p);
        item->style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST;
        item->x = 10;
        item->y = 70;
        item->cx = 80;
        item->cy = 60;
        item->id = kPresetListId;
        p = reinterpret_cast<WORD*>(item + 1);
        *p++ = 0xFFFF;  // the ComboBox class by its atom
        *p++ = 0x0085;
        *p++ = 0;  // no text
        *p++ = 0;  // no creation data
    }
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t, owner, procedure, 0);
}

// The probe's answers: the DPI it draws at (the screen's until a WM_DPICHANGED), and what the last change brought.
UINT g_probeDpi = 0;
RECT g_suggested = {}, g_windowBefore = {};

// Velquor.ControlBounds: control 0 is shown at {10, 20, 30, 40} scaled to the probe's DPI, control 1 is hidden and
// holds the last suggested window rectangle, control 2 is shown and holds the window rectangle before that change;
// there is no control 3.
LRESULT ProbeBounds(WPARAM index, RECT* r) {
    if (!r || index > 2) return 0;
    const int dpi = int(g_probeDpi);
    if (index == 0) *r = RECT{MulDiv(10, dpi, 96), MulDiv(20, dpi, 96), MulDiv(30, dpi, 96), MulDiv(40, dpi, 96)};
    if (index == 1) *r = g_suggested;
    if (index == 2) *r = g_windowBefore;
    return index == 1 ? 2 : 1;
}

bool ProbeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Mode("probe")) return false;
    if (g_probeDpi == 0) {
        HDC dc = GetDC(dialog);
        g_probeDpi = UINT(GetDeviceCaps(dc, LOGPIXELSX));
        ReleaseDC(dialog, dc);
    }
    LRESULT answer;
    if (message == RegisterWindowMessageW(L"Velquor.ControlBounds")) {
        answer = ProbeBounds(wParam, reinterpret_cast<RECT*>(lParam));
    } else if (message == RegisterWindowMessageW(L"Velquor.DialogDpi")) {
        answer = LRESULT(g_probeDpi);
    } else if (message == 0x02E0 && LOWORD(wParam) == HIWORD(wParam) && lParam) {  // WM_DPICHANGED
        g_probeDpi = LOWORD(wParam);
        GetWindowRect(dialog, &g_windowBefore);
        g_suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(dialog, nullptr, g_suggested.left, g_suggested.top, g_suggested.right - g_suggested.left,
                     g_suggested.bottom - g_suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        answer = 0;
    } else {
        return false;
    }
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
    return true;
}

INT_PTR CALLBACK FixtureDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ProbeMessage(dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
        case WM_INITDIALOG:
            if (Mode("stuckbox")) PostMessageW(dialog, kOpenStubborn, 0, 0);
            return TRUE;
        case kOpenStubborn:
            RunTemplate(dialog, "Stubborn", false, StubbornDialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case 0x0500:  // a skin command ends the dialog with its code, which becomes the result -code
            EndDialog(dialog, 1000 + INT_PTR(wParam));
            return TRUE;
        case WM_LBUTTONUP:  // a click ends it with its x coordinate as the result -x
            EndDialog(dialog, 1000 + INT_PTR(LOWORD(lParam)));
            return TRUE;
    }
    return FALSE;
}

// A captioned modal dialog (with a preset list for the monkey's modes and the probe); OK for Apply, Cancel for Cancel.
int16_t ShowDialog(HWND owner) {
    const bool presetList = Mode("stuckbox") || Mode("leftover") || Mode("probe");
    const INT_PTR answer = RunTemplate(owner, "Fixture", presetList, FixtureDialog);
    if (Mode("leftover"))
        CreateWindowExW(0, L"STATIC", L"Left over", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, owner, nullptr, nullptr,
                        nullptr);
    if (answer == IDOK) return kResultOk;
    if (answer >= 1000) return int16_t(-(answer - 1000));
    return kResultUserCanceled;
}

// The mode from the module's file name: what follows the last '-' up to the extension.
void ReadMode() {
    g_mode[0] = 0;
    HMODULE self = nullptr;
    char path[MAX_PATH] = {};
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ReadMode), &self) ||
        !GetModuleFileNameA(self, path, sizeof path))
        return;
    const char* dash = std::strrchr(path, '-');
    const char* slash = std::strrchr(path, '\\');
    if (!dash || (slash && dash < slash)) return;
    size_t n = 0;
    for (const char* c = dash + 1; *c && *c != '.' && n + 1 < sizeof g_mode; ++c) g_mode[n++] = *c;
    g_mode[n] = 0;
}

DWORD WINAPI Lingering(void*) {
    Sleep(INFINITE);
    return 0;
}

int16_t Start(FilterRecord* r) {
    if (r->planes < 3) return kResultBadParameters;
    g_planes = r->planes > 4 ? 4 : r->planes;
    const Rect16 whole = {0, 0, r->imageSize.v, r->imageSize.h};
    r->inRect = r->outRect = whole;
    r->maskRect = r->haveMask ? whole : Rect16{0, 0, 0, 0};
    r->inLoPlane = r->outLoPlane = 0;
    r->inHiPlane = r->outHiPlane = int16_t(g_planes - 1);
    return kResultOk;
}

int16_t Continue(FilterRecord* r) {
    if (!r->inData || !r->outData || (r->haveMask && !r->maskData)) return kResultMemFull;
    if (Mode("dialog") || Mode("stuckbox") || Mode("leftover") || Mode("probe")) {
        const int16_t answer = ShowDialog(r->platformData ? static_cast<HWND>(r->platformData->hwnd) : nullptr);
        if (answer != kResultOk) return answer;
    }
    if (Mode("picker") && r->colorServices) {
        ColorServicesInfo info = {};
        info.infoSize = sizeof info;
        r->colorServices(&info);
    }
    const int width = r->imageSize.h, height = r->imageSize.v;
    const int32_t outStride = r->outRowBytes ? r->outRowBytes : r->inRowBytes;
    const uint8_t* in = static_cast<const uint8_t*>(r->inData);
    uint8_t* out = static_cast<uint8_t*>(r->outData);
    const uint8_t* mask = static_cast<const uint8_t*>(r->maskData);
    for (int y = 0; y < height; ++y) {
        if (r->abortProc && r->abortProc()) return kResultUserCanceled;
        if (r->progressProc) r->progressProc(y, height);
        for (int x = 0; x < width; ++x)
            for (int p = 0; p < g_planes; ++p) {
                const int source = in[size_t(y) * r->inRowBytes + size_t(x) * g_planes + p];
                int value = p < 3 ? 255 - source : source;
                if (mask) {
                    const int m = mask[size_t(y) * r->maskRowBytes + x];
                    value = (value * m + source * (255 - m) + 127) / 255;
                }
                out[size_t(y) * outStride + size_t(x) * g_planes + p] = uint8_t(value);
            }
    }
    if (Mode("overrun")) out[size_t(height - 1) * outStride + size_t(width) * g_planes] ^= 0xFF;
    if (Mode("inputwrite")) const_cast<uint8_t*>(in)[0] ^= 0xFF;
    if (Mode("crash")) *static_cast<volatile int*>(nullptr) = 1;
    if (Mode("thread")) {
        HANDLE thread = CreateThread(nullptr, 0, Lingering, nullptr, 0, nullptr);
        if (thread) CloseHandle(thread);
    }
    if (!Mode("endless")) r->inRect = r->outRect = r->maskRect = Rect16{0, 0, 0, 0};
    return kResultOk;
}

}  // namespace

extern "C" __declspec(dllexport) void FixtureEntry(short selector, void* record, intptr_t*, short* result) {
    ReadMode();
    if (Mode("noresult")) return;
    int16_t code = kResultOk;
    FilterRecord* r = static_cast<FilterRecord*>(record);
    if (selector == kSelectorStart) code = Start(r);
    if (selector == kSelectorContinue) code = Continue(r);
    *result = code;
}
