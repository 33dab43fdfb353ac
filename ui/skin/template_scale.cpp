#include "ui/skin/template_scale.h"

#include <cstring>

namespace velquor {

namespace {

struct BaseUnits {
    int x = 0, y = 0;
};

// The dialog manager's base units for a font: the mean width of the 52 letters, rounded as it rounds, and the
// font's height.
BaseUnits UnitsOf(HFONT font) {
    BaseUnits units;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return units;
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    SIZE size = {};
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (GetTextMetricsA(dc, &metrics) && GetTextExtentPoint32A(dc, kLetters, 52, &size)) {
        units.x = (size.cx / 26 + 1) / 2;
        units.y = metrics.tmHeight;
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return units;
}

// Dialog units back from pixels the dialog manager computed as MulDiv(units, base, 4 or 8): exact while a unit is at
// least a pixel.
int ToUnits(int pixels, int base, int per) { return base > 0 ? MulDiv(pixels, per, base) : 0; }

struct Converter {
    BaseUnits now, at96;
    const ScreenScale* scale;
    // A position and an extent along one axis, from device pixels now to device pixels at the scale.
    void Axis(int& position, int& extent, bool horizontal) const {
        const int per = horizontal ? 4 : 8;
        const int baseNow = horizontal ? now.x : now.y, base96 = horizontal ? at96.x : at96.y;
        const int p96 = MulDiv(ToUnits(position, baseNow, per), base96, per);
        const int e96 = MulDiv(ToUnits(extent, baseNow, per), base96, per);
        position = scale->Px(p96);
        extent = scale->Px(p96 + e96) - position;
    }
};

}  // namespace

void ScaleTemplateDialog(HWND dialog, const ScreenScale& scale) {
    if (scale.unit() || !dialog) return;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW face = {};
    if (!font || !GetObjectW(font, sizeof face, &face)) return;
    RECT probe = {0, 0, 4, 8};
    if (!MapDialogRect(dialog, &probe)) return;
    Converter convert;
    convert.scale = &scale;
    convert.now = BaseUnits{probe.right, probe.bottom};
    // The same face at 96 DPI: its point size from the height it has now.
    HDC screen = GetDC(dialog);
    const int dpiNow = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
    if (screen) ReleaseDC(dialog, screen);
    const int height = face.lfHeight < 0 ? -face.lfHeight : face.lfHeight;
    const int points = MulDiv(height, 72, scale.dpi() > 0 ? scale.dpi() : dpiNow);
    if (points == 8 && _wcsicmp(face.lfFaceName, L"MS Sans Serif") == 0) {
        // The dialogs' own font: its 96-DPI base units are known. Measured, they would not be: on a screen set
        // above 96 DPI the font mapper answers this bitmap face's name with another face.
        convert.at96 = BaseUnits{6, 13};
    } else {
        face.lfHeight = -MulDiv(points, kBaseDpi, 72);
        HFONT font96 = CreateFontIndirectW(&face);
        if (!font96) return;
        convert.at96 = UnitsOf(font96);
        DeleteObject(font96);
    }
    if (convert.at96.x <= 0 || convert.at96.y <= 0 || convert.now.x <= 0 || convert.now.y <= 0) return;

    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r = {};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        int x = r.left, y = r.top, w = r.right - r.left, h = r.bottom - r.top;
        // A combo box's height in its template includes its drop-down list.
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"ComboBox") == 0) {
            RECT dropped = {};
            if (SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
                h = dropped.bottom - dropped.top;
        }
        convert.Axis(x, w, true);
        convert.Axis(y, h, false);
        MoveWindow(child, x, y, w, h, FALSE);
    }

    RECT window = {}, client = {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    int zero = 0, width = client.right, heightPx = client.bottom;
    convert.Axis(zero, width, true);
    zero = 0;
    convert.Axis(zero, heightPx, false);
    const int fw = (window.right - window.left) - client.right, fh = (window.bottom - window.top) - client.bottom;
    SetWindowPos(dialog, nullptr, 0, 0, width + fw, heightPx + fh, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

}  // namespace velquor
