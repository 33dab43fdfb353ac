#include "ui/main_dialog/main_dialog_scale.h"

#include "engine/dialog_mode.h"
#include "engine/render_engine.h"
#include "textures/texture_image.h"
#include "textures/texture_slot.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/template_scale.h"

namespace velquor {

namespace {

// The slots' pictures live in blank bitmaps that a rescale made anew: the empty frames, then each slot's texture.
void RedrawSlotPictures(MainDialogSession& s) {
    RedrawEmptyFrames(&s.context);
    if (!s.run.engine) return;
    for (TextureSlot* slot : {s.run.engine->surfaceSlot, s.run.engine->backgroundSlot}) {
        if (slot && slot->texture && slot->pictureControl)
            s.slots.showSlotTexture(slot->pictureControl, slot->texture->frame, slot->texture->header.name);
    }
}

// The preset list's closed height at 96 DPI: a selection field in the dialog's font and its frame. A combo box
// takes its height from its font, which at another scale is not the 96-DPI height times the scale: the field's
// height is set to make it so.
constexpr int kPresetListHeight96 = 21;

void FitComboHeight(HWND combo, int height) {
    for (int round = 0; round < 4; ++round) {
        RECT r = {};
        if (!combo || !GetWindowRect(combo, &r)) return;
        const int change = height - int(r.bottom - r.top);
        const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
        if (field == CB_ERR || change == 0 || field + change < 1) return;
        SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field + change);
    }
}

// Every child at its remembered 96-DPI place, then the list and the name box where the mode wants them.
void PlaceChildrenAt(MainDialogSession& s, bool editing) {
    const ScreenScale& scale = s.context.scale;
    for (const ChildPlace& child : s.childPlaces) PlaceDialogItem(s.window, scale, child.id, child.place, false);
    PlaceDialogItem(s.window, scale, kPresetListItem, kPresetListPlace, false);
    PlaceDialogItem(s.window, scale, kTextureNameItem, editing ? kTextureNameShown : kTextureNameParked, false);
    if (!scale.unit())
        FitComboHeight(GetDlgItem(s.window, kPresetListItem), scale.Span(kPresetListPlace.top, kPresetListHeight96));
}

}  // namespace

void PlaceMainDialogChildren(MainDialogSession& s) {
    HWND dialog = s.window;
    const ScreenScale& scale = s.context.scale;
    SetChildFonts(dialog, scale);
    // The template's children as they are at 96 DPI, times the scale; their 96-DPI places follow from there exactly.
    ScaleTemplateDialog(dialog, scale);
    s.childPlaces.clear();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id == kPresetListItem || id == kTextureNameItem) continue;
        RECT r = {};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        const int left = scale.Logical(r.left), top = scale.Logical(r.top);
        s.childPlaces.push_back(
            ChildPlace{id, RECT{left, top, scale.Logical(r.right) - left, scale.Logical(r.bottom) - top}});
    }
    PlaceChildrenAt(s, false);
}

void PlaceDialogItem(HWND dialog, const ScreenScale& scale, int item, const RECT& place, bool repaint) {
    HWND window = GetDlgItem(dialog, item);
    if (!window) return;
    MoveWindow(window, scale.Px(place.left), scale.Px(place.top), scale.Span(place.left, place.right),
               scale.Span(place.top, place.bottom), repaint ? TRUE : FALSE);
}

SIZE MainWindowSizeFor(HWND dialog, const ScreenScale& scale) {
    RECT window = {}, client = {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const int fw = (window.right - window.left) - (client.right - client.left);
    const int fh = (window.bottom - window.top) - (client.bottom - client.top);
    return SIZE{scale.Px(kMainClientWidth) + fw, scale.Px(kMainClientHeight) + fh};
}

void SetChildFonts(HWND dialog, const ScreenScale& scale) {
    if (scale.unit()) return;
    HFONT font = SkinNormalFont(scale);
    if (!font) return;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, WM_SETFONT, WPARAM(font), FALSE);
}

void RescaleMainDialog(MainDialogSession& s, int dpi, const RECT* suggested) {
    HWND dialog = s.window;
    if (!dialog || ScreenScale(dpi) == s.context.scale) return;
    MainDialogGlobals& globals = MainDialogProcessState();
    PreviewPanel* panel = s.panel();
    const bool editing = CurrentDialogMode() == DialogMode::Editor;

    s.skin.Rescale(dpi);
    const ScreenScale& scale = s.context.scale;
    if (s.strip) s.strip->Rescale();
    if (panel) {
        // The preview's size follows the panel's; the editor's picture fills it, and leaving the editor restores the
        // host image's reduction at the new size.
        const PreviewGeometry g = panel->hostGeometry();
        globals.savedImageCols = g.cols;
        globals.savedImageRows = g.rows;
        if (editing) panel->SetImageSize(panel->previewSide(), panel->previewSide());
    }
    RedrawSlotPictures(s);
    if (editing) PostMessageA(dialog, WM_SKIN_COMMAND, kSkinThumbnailChanged, 0);  // the editor's thumbnail
    if (s.run.engine) s.run.engine->force = true;  // the preview is rendered again at its new size

    SetChildFonts(dialog, scale);
    PlaceChildrenAt(s, editing);

    const SIZE size = MainWindowSizeFor(dialog, scale);
    RECT place = {};
    if (suggested) {
        place = *suggested;
    } else {
        GetWindowRect(dialog, &place);
    }
    SetWindowPos(dialog, nullptr, place.left, place.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame may change with the DPI too: a second pass makes the client area exact.
    const SIZE exact = MainWindowSizeFor(dialog, scale);
    if (exact.cx != size.cx || exact.cy != size.cy)
        SetWindowPos(dialog, nullptr, 0, 0, exact.cx, exact.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    s.skin.CreateBackBuffer(dialog);  // the buffer covers the new client area
    // The next paint copies the picture into the new panel and renders it.
    InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace velquor
