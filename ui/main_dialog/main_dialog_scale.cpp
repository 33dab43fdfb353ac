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

// What the main dialog draws itself, made again at the new scale before its children are laid out.
void RedrawAtNewScale(MainDialogSession& s) {
    MainDialogGlobals& globals = MainDialogProcessState();
    PreviewPanel* panel = s.panel();
    const bool editing = CurrentDialogMode() == DialogMode::Editor;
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
    if (editing) PostMessageA(s.window, WM_SKIN_COMMAND, kSkinThumbnailChanged, 0);  // the editor's thumbnail
    if (s.run.engine) s.run.engine->force = true;  // the preview is rendered again at its new size
}

}  // namespace

void PlaceMainDialogChildren(MainDialogSession& s) {
    s.layout.Attach(s.window, s.skin);
    s.layout.SetClientSize(SIZE{kMainClientWidth, kMainClientHeight});
    s.layout.Place(kPresetListItem, kPresetListPlace);
    s.layout.Place(kTextureNameItem, kTextureNameParked);
}

void RescaleMainDialog(MainDialogSession& s, WPARAM wParam, LPARAM lParam) {
    // The next paint copies the picture into the new panel and renders it.
    s.layout.Rescale(wParam, lParam, [&s] { RedrawAtNewScale(s); });
}

}  // namespace velquor
