#pragma once
// The main dialog's 51 controls: one table row per control, in creation order. The creation index of an effect
// control is the index of the parameter it edits, so the order of the rows is part of the stored records' format.
#include <windows.h>

#include <cstdint>

#include "ui/skin/skin_context.h"

namespace velquor {

class ProgressStrip;

enum class MainControlKind {
    Slider,           // track start (x, y); length in width (horizontal) or height (vertical)
    CheckBox,         // cell (x, y), width x height erased when hidden
    ValueHolder,      // invisible, only keeps an integer for the parameter store
    Button,           // image `image` at (x, y), the same id for both states
    ThumbnailButton,  // a blank 44 x 44 image at (x, y) that thumbnails are drawn into
    PlainButton,      // no image: (x, y)-(width, height) only shows the tooltip
    Dial,             // (x, y), 50 x 50
    Swatch,           // (x, y)-(width, height)
    Link,             // text at (x, y)
    Panel,            // (x, y)-(width, height), meter below
};

// Which of the dialog's modes show the control.
enum class MainControlGroup {
    Effect,  // the effect preview and the texture viewer
    Editor,  // the texture editor only
    Page,    // the texture viewer and the texture editor
    Always,
};

struct MainControlRow {
    MainControlKind kind;
    int x, y, width, height;
    uint32_t image;
    bool centred;  // sliders
    bool caption;  // thumbnail buttons: a caption box under the picture
    const char* label;
    int labelDx, labelDy;
    int valueDx, valueDy;  // sliders: the value box
    const char* tooltip;
    int code;
    MainControlGroup group;
};

constexpr int kMainControlCount = 51;
extern const MainControlRow kMainControls[kMainControlCount];

// Creation indices the dialog addresses directly.
enum MainControlIndex : int {
    kMainPreviewToggle = 2,
    kMainTextureId = 5,
    kMainTextureSelector = 6,
    kMainPatternId = 7,
    kMainPatternSelector = 8,
    kMainEffectFirst = 0,
    kMainEffectLast = 34,
    kMainEditorFirst = 35,
    kMainEditorLast = 43,
    kMainThumbnailPreview = 40,
    kMainPreviousPage = 44,
    kMainNextPage = 45,
    kMainCancel = 47,
    kMainApply = 48,
    kMainLink = 49,
    kMainPanel = 50,
};

// The dialog's fixed geometry.
constexpr int kMainClientWidth = 905;
constexpr int kMainClientHeight = 643;
constexpr RECT kMainStatusRect = {55, 626, 505, 640};
constexpr RECT kMainPanelArea = {5, 21, 605, 621};      // the preview, and the viewer's page in its place
constexpr RECT kMainSettingsArea = {607, 41, 905, 591};  // erased when the editor opens or closes
constexpr RECT kMainProgressRect = {365, 7, 545, 7};
// Smallest screen the dialog fits on.
constexpr int kMainMinScreenWidth = 1000;
constexpr int kMainMinScreenHeight = 740;

// The standard items of the dialog resource.
constexpr int kPresetListItem = 1033;
constexpr int kPresetFocusItem = 1034;  // hidden; takes the focus off the list
constexpr int kTextureNameItem = 1036;
constexpr RECT kPresetListPlace = {620, 601, 160, 10};        // x, y, width, height
constexpr RECT kTextureNameShown = {645, 161, 150, 20};       // in the editor
constexpr RECT kTextureNameParked = {645, 1161, 150, 20};     // below the visible area otherwise

// Constructs controls 0 to 50 in the table's order on `context` (whose window is attached): draws the empty frames
// into the two selector buttons, hides the editor group and the page buttons, and enables the preview panel.
void BuildMainDialogControls(SkinContext* context);
// Draws the empty frames into the two selector buttons again (their bitmaps were made anew for another scale).
void RedrawEmptyFrames(SkinContext* context);
// The progress strip above the preview (not a control; the caller deletes it).
ProgressStrip* CreateMainProgressStrip(SkinContext* context);

// Shows or hides the controls first ... last (creation indices) at once.
void ShowMainControls(SkinContext* context, int first, int last, bool on);

}  // namespace velquor
