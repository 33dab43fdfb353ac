// The main dialog's three modes: the effect preview, the texture viewer in the preview's place, and the texture
// editor with its own controls on the right.
#include "engine/dialog_mode.h"
#include "engine/render_engine.h"
#include "textures/texture_slot.h"
#include "ui/main_dialog/main_dialog_editor.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_message.h"
#include "ui/dialogs/texture_viewer.h"

namespace velquor {

namespace {

// The viewer's grid lies 18 pixels right of and 28 pixels below the panel's corner, 556 pixels square.
constexpr int kGridDx = 18, kGridDy = 28, kGridSide = 556;
// While the editor is open the preview shows its picture at this size.
constexpr int kEditorThumbnailCommand = 2100;

// The preview holds the editor's picture (not an effect) since the editor last drew it.
bool PreviewHoldsEditorPicture(const MainDialogSession& s) {
    return s.run.engine && s.run.engine->setupState().texturePicture;
}

void EraseSettingsArea(MainDialogSession& s) {
    if (!s.context.background) return;
    HDC dc = GetDC(s.window);
    if (!dc) return;
    const RECT& r = kMainSettingsArea;
    s.context.background->Tile(dc, r.left, r.top, r.right, r.bottom);
    ReleaseDC(s.window, dc);
}

void PlaceNameBox(MainDialogSession& s, const RECT& place, bool repaint) {
    s.layout.Place(kTextureNameItem, place, repaint);
}

}  // namespace

int GridPosition(LPARAM lParam) {
    const int x = int(lParam & 0x3FF) - kGridDx;
    const int y = int(int16_t(HIWORD(lParam))) - kGridDy;
    if (x < 0 || x >= kGridSide || y < 0 || y >= kGridSide) return 0;
    return (y << 16) + x;
}

void EnterViewer(MainDialogSession& s) {
    SetDialogMode(DialogMode::Viewer);
    if (PreviewPanel* panel = s.panel()) panel->visible = 0;  // still enabled: it keeps reporting the mouse
    ShowMainControls(&s.context, kMainPreviousPage, kMainNextPage, true);
    const RECT area = DeviceRect(s.context.scale, kMainPanelArea);
    InvalidateRect(s.window, &area, TRUE);  // the next paint draws the page
}

void LeaveViewerQuietly(MainDialogSession& s) {
    SetDialogMode(DialogMode::Effect);
    PreviewPanel* panel = s.panel();
    if (panel) panel->visible = 1;
    ShowMainControls(&s.context, kMainPreviousPage, kMainNextPage, false);
    if (!PreviewHoldsEditorPicture(s)) {
        // The last effect preview is still in the panel: show it at once; the render only runs if settings changed.
        if (s.run.engine) s.run.engine->force = false;
        if (panel) panel->Redraw();
    }
}

INT_PTR LeaveViewer(MainDialogSession& s) {
    LeaveViewerQuietly(s);
    return CommonTail(s);
}

INT_PTR ToggleViewer(MainDialogSession& s) {
    switch (CurrentDialogMode()) {
        case DialogMode::Effect:
            EnterViewer(s);
            return TRUE;
        case DialogMode::Viewer:
            // After the editor the panel holds its picture: the effect must be drawn again even if nothing changed.
            if (PreviewHoldsEditorPicture(s) && s.run.engine) s.run.engine->force = true;
            return LeaveViewer(s);
        case DialogMode::Editor:
            return TRUE;
    }
    return TRUE;
}

INT_PTR PickInViewer(MainDialogSession& s, int gridPosition) {
    if (gridPosition == 0 || !s.viewer) return ToggleViewer(s);
    TextureSlot* slot = MainDialogProcessState().viewerTarget == 0 ? s.run.surfaceSlot : s.run.backgroundSlot;
    if (slot && s.viewer->pickAt(*slot, gridPosition, s.inputImage())) return LeaveViewer(s);
    return ToggleViewer(s);
}

INT_PTR EnterEditor(MainDialogSession& s) {
    if (CurrentDialogMode() != DialogMode::Viewer) return TRUE;
    SetDialogMode(DialogMode::Editor);
    PreviewPanel* panel = s.panel();
    if (panel) panel->visible = 1;
    RefreshEditorNameBox(s);
    PlaceNameBox(s, kTextureNameShown, true);
    ShowMainControls(&s.context, kMainEffectFirst, kMainEffectLast, false);
    EraseSettingsArea(s);
    ShowMainControls(&s.context, kMainEditorFirst, kMainEditorLast, true);
    if (panel) {
        MainDialogGlobals& globals = MainDialogProcessState();
        globals.savedImageCols = panel->imageCols();
        globals.savedImageRows = panel->imageRows();
        panel->SetImageSize(panel->previewSide(), panel->previewSide());
    }
    SendMessageA(s.window, WM_SKIN_COMMAND, kEditorThumbnailCommand, 0);
    if (s.run.engine) s.run.engine->force = true;  // the panel shows the texture even though no setting changed
    return CommonTail(s);
}

INT_PTR LeaveEditor(MainDialogSession& s) {
    if (CurrentDialogMode() != DialogMode::Editor) return TRUE;
    // The editor's slot forgets its texture; its decoded image stays until the next selection.
    if (s.run.viewerSlot) s.run.viewerSlot->texture = nullptr;
    ShowMainControls(&s.context, kMainEditorFirst, kMainEditorLast, false);
    PlaceNameBox(s, kTextureNameParked, false);
    EraseSettingsArea(s);
    ShowMainControls(&s.context, kMainEffectFirst, kMainEffectLast, true);
    if (PreviewPanel* panel = s.panel()) {
        const MainDialogGlobals& globals = MainDialogProcessState();
        panel->SetImageSize(globals.savedImageCols, globals.savedImageRows);
    }
    SetDialogMode(DialogMode::Effect);
    EnterViewer(s);
    return TRUE;
}

}  // namespace velquor
