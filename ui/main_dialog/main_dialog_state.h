#pragma once
// What the main dialog keeps: the objects of the open dialog (one at a time), the state that lives as long as the
// module, and the seams through which tests drive it.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "presets/preset_store.h"
#include "textures/borrowed_image.h"
#include "textures/texture_slot.h"
#include "ui/skin/dialog_skin.h"
#include "ui/skin/scaled_dialog.h"
#include "ui/main_dialog/main_dialog.h"
#include "ui/main_dialog/preset_list_combo.h"

namespace velquor {

class PreviewPanel;
class ProgressStrip;
class TextureViewer;

// The dialog's side of the texture slots: thumbnails into the selector buttons, ids into the value holders.
class MainDialogSlots : public TextureSlotDialog {
public:
    explicit MainDialogSlots(SkinContext& context) : context_(context) {}
    void showSlotTexture(int pictureControl, const uint8_t* frame, const char* name) override;
    void setSlotTextureId(int idControl, uint32_t id) override;

private:
    SkinContext& context_;
};

// The open dialog. Exists from before the dialog is created until after it has returned.
struct MainDialogSession {
    MainDialogSession(const MainDialogRun& run, SkinContext& context, PresetPrompt& prompt);

    MainDialogRun run;
    SkinContext& context;
    DialogSkin skin;
    PresetStore presets;
    PresetPrompt& prompt;
    MainDialogSlots slots;
    std::unique_ptr<PresetListCombo> list;   // while the window exists
    std::unique_ptr<TextureViewer> viewer;   // while the window exists, when there is a library
    ProgressStrip* strip = nullptr;          // deleted when the dialog closes
    HWND window = nullptr;
    int16_t result = 0;                      // 0 apply, -128 cancelled, -108 a preview render failed
    bool closed = false;
    std::unique_ptr<TextureImage> importEntry;  // the editor's imported texture, made by the first import
    uint8_t thumbnailPicture[kFrameBytes] = {};  // what button 40 shows: the crop an added texture stores
    ScaledDialog layout;  // the child windows' 96-DPI places and the client area, laid out at the scale

    PreviewPanel* panel() const;
    // The image the preview renders: what the "Input Image" pattern shows while the dialog is open.
    BorrowedImage inputImage() const;
};

// The open dialog, or nullptr.
MainDialogSession* CurrentMainDialog();

// State kept while the module is loaded.
struct MainDialogGlobals {
    int viewerTarget = 0;  // 0 the surface texture slot, 1 the background pattern slot
    HCURSOR arrowCursor = nullptr;
    bool databaseWarningShown = false;
    int savedImageCols = 0, savedImageRows = 0;  // the preview's size while the editor shows its 600 x 600 picture
};
MainDialogGlobals& MainDialogProcessState();

// The screen's size in pixels, as the dialog measures it on a window DC (replaceable by tests).
using ScreenSizeQuery = SIZE (*)(HDC dc);
void SetScreenSizeQuery(ScreenSizeQuery query);  // nullptr: the device's resolution
SIZE QueryScreenSize(HDC dc);

// The name prompt the preset list's last entry runs; nullptr restores the dialog's own.
void SetMainDialogPresetPrompt(PresetPrompt* prompt);

// The dialog procedure and its parts.
INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InitMainDialog(MainDialogSession& s, HWND dialog);
// Ends the dialog with the session's result; the mode returns to the effect preview.
void CloseMainDialog(MainDialogSession& s);
// The step that ends most commands: leaves the viewer, renders the preview, closes on a failed render.
INT_PTR CommonTail(MainDialogSession& s);

// Mode changes.
void EnterViewer(MainDialogSession& s);
// Steps of leaving the viewer before the render (mode, panel, page buttons, the last preview shown again).
void LeaveViewerQuietly(MainDialogSession& s);
INT_PTR LeaveViewer(MainDialogSession& s);
INT_PTR ToggleViewer(MainDialogSession& s);
INT_PTR PickInViewer(MainDialogSession& s, int gridPosition);
INT_PTR EnterEditor(MainDialogSession& s);
INT_PTR LeaveEditor(MainDialogSession& s);

// The grid position of a panel notification's lParam: ((y - 28) << 16) + (x - 18) inside the viewer's grid, else 0.
int GridPosition(LPARAM lParam);

}  // namespace velquor
