#pragma once
// A skinned dialog at its window's screen scale. A dialog is designed in 96-DPI coordinates: the places of its child
// windows, the closed height of its drop-down fields and the size of its client area. This is the one place that
// turns them into device pixels, when the dialog opens and again when WM_DPICHANGED moves it to a screen of another
// scale, so that a dialog moved to a scale is pixel for pixel the dialog opened there: every child in the skin's
// font of the scale (96 DPI included), at its 96-DPI place times the scale, every field at its 96-DPI height times
// the scale, the window sized for its client area.
#include <windows.h>

#include <functional>
#include <vector>

#include "base/screen_scale.h"

namespace velquor {

class DialogSkin;

// The closed height of a drop-down field at 96 DPI: a line of the skin's 96-DPI font and the field's frame.
constexpr int kDropDownFieldHeight96 = 21;

class ScaledDialog {
public:
    // In WM_INITDIALOG, after DialogSkin::AttachWindow (which gives the skin the window's scale): the dialog from a
    // template is first laid out as it is at 96 DPI times the scale (the dialog manager's layout in units of the
    // font grows by about the scale, not by the scale); then its children's places, every drop-down field and the
    // client area are remembered in 96-DPI coordinates, and the children are laid out at the scale.
    void Attach(HWND dialog, DialogSkin& skin);

    // Child `item` at `place` (x, y, width, height at 96 DPI; a drop-down's height includes its list), from now on
    // and at every later scale; moved there now.
    void Place(int item, const RECT& place, bool repaint = false);
    // The client area's size at 96 DPI, in place of the template's.
    void SetClientSize(SIZE size) { client96_ = size; }
    SIZE clientSize() const { return client96_; }

    // The window's size for the client area at the scale, keeping its frame.
    SIZE WindowSize() const;
    // Sizes the window for its client area at the scale, its top left corner at `corner` (screen coordinates) or,
    // without one, where it is. The frame may change with the scale: a second pass makes the client area exact.
    void FitWindow(const POINT* corner = nullptr) const;
    // The same with the client area's centre kept where it is.
    void FitWindowAroundCentre() const;

    // WM_DPICHANGED (wParam's low word the new DPI, lParam the suggested window rectangle or nothing): false when
    // the dialog already draws at that scale. Otherwise the skin and its controls are drawn again at the scale, then
    // `redraw` makes what the dialog draws itself (fonts, pictures), the children are laid out, the window is sized
    // for its client area at the suggested place and repainted with a new back buffer.
    bool Rescale(WPARAM wParam, LPARAM lParam, const std::function<void()>& redraw = {});

    const ScreenScale& scale() const;
    HWND window() const { return dialog_; }

private:
    struct Child {
        int id;
        RECT place;     // x, y, width, height at 96 DPI
        bool dropDown;  // a combo box with a list that drops down: its field is fitted to the scale
    };
    void LayOut() const;
    void Move(const Child& child, bool repaint) const;

    HWND dialog_ = nullptr;
    DialogSkin* skin_ = nullptr;
    std::vector<Child> children_;
    SIZE client96_ = {};
};

}  // namespace velquor
