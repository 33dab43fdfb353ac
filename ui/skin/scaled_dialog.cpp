#include "ui/skin/scaled_dialog.h"

#include "ui/skin/dialog_skin.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/template_scale.h"

namespace velquor {

namespace {

const ScreenScale kUnitScale;

bool IsDropDown(HWND child) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    if (_wcsicmp(kind, L"ComboBox") != 0) return false;
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    return (style & 3) != CBS_SIMPLE;
}

// A child's rectangle in the dialog's client pixels; a drop-down's reaches down to the bottom of its list.
RECT ClientRectOf(HWND dialog, HWND child, bool dropDown) {
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    RECT dropped = {};
    if (dropDown && SendMessageW(child, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
        r.bottom = r.top + (dropped.bottom - dropped.top);
    return r;
}

// A combo box takes its closed height from its font, which at a scale is not the 96-DPI height times the scale;
// and a field height once set stays set through a change of font. The field's height is set to make it `height`.
// Each step asks for the height it asked for before, changed by what is still missing: the height the box answers
// is not always the one it was given (Wine answers it with 2 pixels more).
void FitFieldHeight(HWND combo, int height) {
    LRESULT asked = combo ? SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0) : CB_ERR;
    if (asked == CB_ERR) return;
    for (int round = 0; round < 4; ++round) {
        RECT r = {};
        if (!GetWindowRect(combo, &r)) return;
        const int change = height - int(r.bottom - r.top);
        if (change == 0 || asked + change < 1) return;
        asked += change;
        SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), asked);
    }
}

// The frame around the client area: its width and height, and the client area's corner within the window.
struct Frame {
    SIZE size;
    POINT corner;
};

Frame FrameOf(HWND dialog) {
    RECT window = {}, client = {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    POINT corner = {0, 0};
    ClientToScreen(dialog, &corner);
    return Frame{SIZE{(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom},
                 POINT{corner.x - window.left, corner.y - window.top}};
}

}  // namespace

const ScreenScale& ScaledDialog::scale() const {
    return skin_ && skin_->context ? skin_->context->scale : kUnitScale;
}

void ScaledDialog::Attach(HWND dialog, DialogSkin& skin) {
    dialog_ = dialog;
    skin_ = &skin;
    const ScreenScale& now = scale();
    ScaleTemplateDialog(dialog, now);
    children_.clear();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool dropDown = IsDropDown(child);
        const RECT r = ClientRectOf(dialog, child, dropDown);
        const int left = now.Logical(r.left), top = now.Logical(r.top);
        children_.push_back(Child{GetDlgCtrlID(child),
                                  RECT{left, top, now.Logical(r.right) - left, now.Logical(r.bottom) - top},
                                  dropDown});
    }
    RECT client = {};
    GetClientRect(dialog, &client);
    client96_ = SIZE{now.Logical(client.right), now.Logical(client.bottom)};
    LayOut();
}

void ScaledDialog::Place(int item, const RECT& place, bool repaint) {
    for (Child& child : children_) {
        if (child.id != item) continue;
        child.place = place;
        Move(child, repaint);
        return;
    }
    HWND window = dialog_ ? GetDlgItem(dialog_, item) : nullptr;
    children_.push_back(Child{item, place, window && IsDropDown(window)});
    Move(children_.back(), repaint);
}

void ScaledDialog::Move(const Child& child, bool repaint) const {
    HWND window = GetDlgItem(dialog_, child.id);
    if (!window) return;
    const ScreenScale& s = scale();
    const RECT& p = child.place;
    MoveWindow(window, s.Px(p.left), s.Px(p.top), s.Span(p.left, p.right), s.Span(p.top, p.bottom),
               repaint ? TRUE : FALSE);
    if (child.dropDown) FitFieldHeight(window, s.Span(p.top, kDropDownFieldHeight96));
}

void ScaledDialog::LayOut() const {
    if (!dialog_) return;
    // Every child in the skin's font of the scale, at 96 DPI too: a child keeps a font until it is given another,
    // so a dialog moved back to 96 would otherwise keep the last scale's.
    if (HFONT font = SkinNormalFont(scale()))
        for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
    for (const Child& child : children_) Move(child, false);
}

SIZE ScaledDialog::WindowSize() const {
    const Frame frame = FrameOf(dialog_);
    const ScreenScale& s = scale();
    return SIZE{s.Px(client96_.cx) + frame.size.cx, s.Px(client96_.cy) + frame.size.cy};
}

void ScaledDialog::FitWindow(const POINT* corner) const {
    if (!dialog_) return;
    const SIZE size = WindowSize();
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!corner) flags |= SWP_NOMOVE;
    SetWindowPos(dialog_, nullptr, corner ? corner->x : 0, corner ? corner->y : 0, size.cx, size.cy, flags);
    const SIZE exact = WindowSize();
    if (exact.cx != size.cx || exact.cy != size.cy)
        SetWindowPos(dialog_, nullptr, 0, 0, exact.cx, exact.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void ScaledDialog::FitWindowAroundCentre() const {
    if (!dialog_) return;
    RECT client = {};
    GetClientRect(dialog_, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(dialog_, &centre);
    const Frame frame = FrameOf(dialog_);
    const ScreenScale& s = scale();
    const POINT corner = {centre.x - s.Px(client96_.cx) / 2 - frame.corner.x,
                          centre.y - s.Px(client96_.cy) / 2 - frame.corner.y};
    FitWindow(&corner);
}

bool ScaledDialog::Rescale(WPARAM wParam, LPARAM lParam, const std::function<void()>& redraw) {
    const int dpi = LOWORD(wParam);
    if (!dialog_ || !skin_ || ScreenScale(dpi) == scale()) return false;
    skin_->Rescale(dpi);
    if (redraw) redraw();
    LayOut();
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    POINT corner = {};
    if (suggested) corner = POINT{suggested->left, suggested->top};
    FitWindow(suggested ? &corner : nullptr);
    skin_->CreateBackBuffer(dialog_);  // covering the new client area
    InvalidateRect(dialog_, nullptr, TRUE);
    return true;
}

}  // namespace velquor
