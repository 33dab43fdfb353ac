/*
 * Builds the main dialog's controls from the table kMainControls, where each row gives a control's
 * kind, geometry, image, labels, tooltip, command code and mode group. Construct turns one row
 * into the matching skin control on the shared SkinContext, and BuildMainDialogControls walks the
 * rows in table order. The code reads context->controls[i] as the control made from row i, so
 * RedrawEmptyFrames and ShowMainControls can address controls by creation index. How a row's x, y,
 * width and height are read depends on its kind, as Construct shows case by case. The two caption
 * thumbnail buttons get an empty frame right after they are built, and again whenever their
 * bitmaps are remade.
 */
#include "ui/main_dialog/main_dialog_layout.h"

#include "ui/skin/angle_dial.h"
#include "ui/skin/color_swatch.h"
#include "ui/skin/link_label.h"
#include "ui/skin/skin_draw.h"
#include "ui/preview/preview_panel.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_slider.h"
#include "ui/skin/state_button.h"
#include "ui/skin/text_offset.h"

namespace velquor {

namespace {

using K = MainControlKind;
using G = MainControlGroup;

// Blank 44 x 44 images (no resource has these ids); three ids, so three separate bitmaps.
constexpr uint32_t kTextureThumbnail = 0x802C842Cu;
constexpr uint32_t kPatternThumbnail = 0x802C882Cu;
// Row 40 uses this id for the editor's thumbnail preview. It has no caption, so no empty frame is
// drawn into it; UpdateEditorThumbnail draws there instead.
constexpr uint32_t kEditorThumbnail = 0x802C942Cu;
// Side of the frames DrawEmptyFrame draws; it matches the 44 x 44 rows of the three thumbnail
// buttons.
constexpr int kThumbnailSide = 44;
// Where the selector buttons' captions go, relative to the picture.
constexpr CaptionOffset kSelectorCaption = {-2, 48, 78, 13};
// The value box right of a 100-pixel track; the editor's sliders put theirs outside the window.
constexpr int kValueDx = 110, kValueDy = 7;
// Places the editor sliders' value boxes 1000 pixels right of the track, beyond the 905-pixel
// client width.
constexpr int kHiddenValueDx = 1000;
// The same rectangle as the performance meter's PlainButton row, so that button's tooltip covers
// the meter the panel draws.
constexpr RECT kMeterRect = {5, 625, 35, 640};
// Passed as the first and last state arguments to every check box row.
constexpr int kCheckBoxFirst = 0, kCheckBoxNegLast = -3;

}  // namespace

// clang-format off
const MainControlRow kMainControls[kMainControlCount] = {
//   kind                x    y    w    h   image                 centred caption label                     ldx  ldy  vdx            vdy      tooltip                                                      code  group
    {K::Slider,         625, 311, 100,  0, kSkinSliderKnob,       false, false, "Radius",                   10, 20, kValueDx,       kValueDy, "Radius",                                                    2000, G::Effect},
    {K::Slider,         625, 341, 100,  0, kSkinSliderKnob,       false, false, "Shadow Intensity",         10, 20, kValueDx,       kValueDy, "Shadow Intensity",                                          2000, G::Effect},
    {K::CheckBox,       808, 564,  13, 13, kSkinCheckStrip,       false, false, "Preview",                  21,  0, 0,              0,        "Preview",                                                   2300, G::Effect},
    {K::Slider,         725, 251, 100,  0, kSkinSliderKnob,       false, false, "Inclination",              10, 20, kValueDx,       kValueDy, "Light Inclination Angle",                                   2000, G::Effect},
    {K::Slider,         700, 405, 100,  0, kSkinSliderKnob,       false, false, "Smoothness",               10, 20, kValueDx,       kValueDy, "Smoothness of Refraction",                                  2000, G::Effect},
    {K::ValueHolder,      0,   0,   0,  0, 0,                     false, false, nullptr,                     0,  0, 0,              0,        nullptr,                                                        0, G::Effect},
    {K::ThumbnailButton,620,  71,  44, 44, kTextureThumbnail,     false, true,  nullptr,                     0,  0, 0,              0,        "Texture Selector",                                          2006, G::Effect},
    {K::ValueHolder,      0,   0,   0,  0, 0,                     false, false, nullptr,                     0,  0, 0,              0,        nullptr,                                                        0, G::Effect},
    {K::ThumbnailButton,620, 471,  44, 44, kPatternThumbnail,     false, true,  nullptr,                     0,  0, 0,              0,        "Background Pattern Selector",                               2008, G::Effect},
    {K::Slider,         700, 110, 100,  0, kSkinSliderKnob,       false, false, "Intensity",               134,  7, kValueDx,       kValueDy, "Texture Intensity",                                         2000, G::Effect},
    {K::Slider,         700, 435, 100,  0, kSkinSliderKnob,       false, false, "Refraction",               10, 20, kValueDx,       kValueDy, "Refraction",                                                2000, G::Effect},
    {K::Slider,         700, 470, 100,  0, kSkinSliderKnob,       false, false, "BACKGROUND      Blur",    -80, 20, kValueDx,       kValueDy, "Blur of Background Pattern",                                2000, G::Effect},
    {K::Slider,         765, 341, 100,  0, kSkinSliderKnob,       true,  false, "Light/Dark Balance",        3, 20, kValueDx,       kValueDy, "Light/Dark Balance",                                        2000, G::Effect},
    {K::Slider,         625, 281, 100,  0, kSkinSliderKnob,       false, false, "Add Noise",                10, 20, kValueDx,       kValueDy, "Add Noise",                                                 2000, G::Effect},
    {K::Slider,         700, 488, 100,  0, kSkinSliderKnob,       true,  false, "Hue",                     134,  7, kValueDx,       kValueDy, "Background Hue Correction",                                 2000, G::Effect},
    {K::Slider,         700, 508, 100,  0, kSkinSliderKnob,       true,  false, "Saturation",              134,  7, kValueDx,       kValueDy, "Background Saturation Correction",                          2000, G::Effect},
    {K::Slider,         700, 528, 100,  0, kSkinSliderKnob,       true,  false, "Brightness",              134,  7, kValueDx,       kValueDy, "Background Brightness Correction",                          2000, G::Effect},
    {K::Slider,         700,  70, 100,  0, kSkinSliderKnob,       true,  false, "Scaling",                 134,  7, kValueDx,       kValueDy, "Texture Scaling",                                           2000, G::Effect},
    {K::Slider,         700,  90, 100,  0, kSkinSliderKnob,       true,  false, "Rotate",                  134,  7, kValueDx,       kValueDy, "Texture Rotation",                                          2000, G::Effect},
    {K::CheckBox,       676, 102,  13, 13, kSkinTextureStrip,     false, false, "TEXTURE",                 -18, 55, 0,              0,        "Texture Surface Cavity/Concavity",                          2300, G::Effect},
    {K::Dial,           749, 171,  50, 50, kSkinDialKnob,         false, false, "Light  Angle",              0, 26, 0,              0,        "Light Angle (double-click to reset)",                       2000, G::Effect},
    {K::Slider,         765, 371, 100,  0, kSkinSliderKnob,       false, false, "Cutoff",                    3, 20, kValueDx,       kValueDy, "Cutoff Level",                                              2000, G::Effect},
    {K::Swatch,         859, 381, 871,393, 0,                     false, false, nullptr,                     0,  0, 0,              0,        "Cutoff Color",                                              2000, G::Effect},
    {K::CheckBox,       738, 363,  13, 13, kSkinCheckStrip,       false, false, nullptr,                     0,  0, 0,              0,        "Fine Cutoff mode",                                          2000, G::Effect},
    {K::Button,         703, 559,   0,  0, kSkinRandomAll,        false, false, nullptr,                     0,  0, 0,              0,        "Random Settings Generator",                                  197, G::Effect},
    {K::Button,         654, 142,   0,  0, kSkinRandomGroup,      false, false, nullptr,                     0,  0, 0,              0,        "Random Textures",                                            198, G::Effect},
    {K::Button,         654, 231,   0,  0, kSkinRandomGroup,      false, false, nullptr,                     0,  0, 0,              0,        "Random Variations",                                          199, G::Effect},
    {K::Button,         654, 425,   0,  0, kSkinRandomGroup,      false, false, nullptr,                     0,  0, 0,              0,        "Random Backgrounds",                                         200, G::Effect},
    {K::Button,         753, 558,   0,  0, kSkinResetAll,         false, false, nullptr,                     0,  0, 0,              0,        "Reset All Settings",                                         262, G::Effect},
    {K::Button,         628, 146,   0,  0, kSkinResetPart,        false, false, nullptr,                     0,  0, 0,              0,        "Reset Texture",                                              263, G::Effect},
    {K::Button,         628, 235,   0,  0, kSkinResetPart,        false, false, nullptr,                     0,  0, 0,              0,        "Reset Local Settings",                                       264, G::Effect},
    {K::Button,         628, 429,   0,  0, kSkinResetPart,        false, false, nullptr,                     0,  0, 0,              0,        "Reset Background",                                           265, G::Effect},
    {K::Button,         624, 561,   0,  0, kSkinUndo,             false, false, nullptr,                     0,  0, 0,              0,        "Undo Last Operation",                                        191, G::Effect},
    {K::Button,         652, 561,   0,  0, kSkinRedo,             false, false, nullptr,                     0,  0, 0,              0,        "Redo Last Operation",                                        192, G::Effect},
    {K::Button,         848,   4,   0,  0, kSkinHelp,             false, false, nullptr,                     0,  0, 0,              0,        "Help/Tutorial",                                              215, G::Effect},
    {K::Button,         719,  81,   0,  0, kSkinAddTexture,       false, false, nullptr,                     0,  0, 0,              0,        "Add the Texture to collection. New file will be created.",  220, G::Editor},
    {K::Button,         719, 108,   0,  0, kSkinBackToViewer,     false, false, nullptr,                     0,  0, 0,              0,        "Back to Texture Viewer",                                     221, G::Editor},
    {K::Button,         747,  81,   0,  0, kSkinRemoveTexture,    false, false, nullptr,                     0,  0, 0,              0,        "Remove the Texture from collection",                         219, G::Editor},
    {K::Button,         773,  81,   0,  0, kSkinImport,           false, false, nullptr,                     0,  0, 0,              0,        "Load Texture from disk (Import JPEG file)",                  222, G::Editor},
    {K::Button,         803,  81,   0,  0, kSkinExport,           false, false, nullptr,                     0,  0, 0,              0,        "Export the Texture to JPEG",                                 223, G::Editor},
    {K::ThumbnailButton,645,  81,  44, 44, kEditorThumbnail,      false, false, nullptr,                     0,  0, 0,              0,        "Thumbnail Preview",                                         2000, G::Editor},
    {K::Slider,         645, 135,  44,  0, kSkinSliderKnob,       true,  false, "",                        124,  7, kHiddenValueDx, kValueDy, "Thumbnail Shift",                                           2100, G::Editor},
    {K::Slider,         699,  81,   0, 44, kSkinSliderKnob,       true,  false, "",                        124,  7, kHiddenValueDx, kValueDy, "Thumbnail Shift",                                           2100, G::Editor},
    {K::Slider,         720, 135, 100,  0, kSkinSliderKnob,       true,  false, "",                        124,  7, kHiddenValueDx, kValueDy, "Thumbnail Scaling",                                         2100, G::Editor},
    {K::Button,         282,   5,   0,  0, kSkinPreviousPage,     false, false, nullptr,                     0,  0, 0,              0,        "Previous Page",                                              224, G::Page},
    {K::Button,         304,   5,   0,  0, kSkinNextPage,         false, false, nullptr,                     0,  0, 0,              0,        "Next Page",                                                  225, G::Page},
    {K::PlainButton,      5, 625,  35,640, 0,                     false, false, nullptr,                     0,  0, 0,              0,        "Performance Meter (drawing time in milliseconds)",             0, G::Always},
    {K::Button,         847, 594,   0,  0, kSkinCancel,           false, false, nullptr,                     0,  0, 0,              0,        "Cancel the filter",                                            2, G::Always},
    {K::Button,         799, 594,   0,  0, kSkinApply,            false, false, nullptr,                     0,  0, 0,              0,        "Apply the filter",                                             1, G::Always},
    {K::Link,           697,   8,   0,  0, 0,                     false, false, kMakerWebAddress,            0,  0, 0,              0,        "Visit Corvendale Plugins Home Page",                        1029, G::Always},
    {K::Panel,            5,  21, 605,621, 0,                     false, false, nullptr,                     0,  0, 0,              0,        nullptr,                                                     2001, G::Always},
};
// clang-format on

namespace {

// The empty frame the selector buttons show before a texture is selected: a black outer ring, a light second ring
// and a pure white inside, which the button draws transparent, so the background shows through.
void DrawEmptyFrame(SkinButton* button) {
    // Leaves the button untouched when it or its bitmap DC does not exist.
    if (!button || !button->normalImage || !button->normalImage->dc) return;
    HDC dc = button->normalImage->dc;
    const ScreenScale& scale = button->normalImage->scale;
    const int n = kThumbnailSide;
    // Each fill is one logical pixel smaller on every side: 0 to 44 black, 1 to 43 near-white, 2
    // to 42 white. Each fill covers all but the outermost ring of the previous one.
    FillLogicalRect(dc, scale, RECT{0, 0, n, n}, RGB(0, 0, 0));
    // RGB(254, 255, 255) is one step off pure white, so this ring stays opaque while the inside
    // shows the background.
    FillLogicalRect(dc, scale, RECT{1, 1, n - 1, n - 1}, RGB(254, 255, 255));
    FillLogicalRect(dc, scale, RECT{2, 2, n - 2, n - 2}, RGB(255, 255, 255));
}

// Returns a new control for each listed kind; the caller tests for null.
SkinControl* Construct(SkinContext* c, const MainControlRow& r) {
    switch (r.kind) {
        case K::Slider:
            // The slider's end is computed from its length. A horizontal row such as Radius gives
            // (625, 311)-(725, 311). The vertical editor slider, with width 0 and height 44, gives
            // (699, 81)-(699, 125).
            return new SkinSlider(c, r.image, RECT{r.x, r.y, r.x + r.width, r.y + r.height},
                                  kSliderTrackAndValue | (r.centred ? kSliderCentred : 0),
                                  PackTextOffset(r.valueDx, r.valueDy), r.label, PackTextOffset(r.labelDx, r.labelDy),
                                  r.tooltip, r.code);
        case K::CheckBox:
            // Width and height go in as the third and fourth fields, not as right and bottom: the
            // Preview row becomes {808, 564, 13, 13}.
            return new StateButton(c, RECT{r.x, r.y, r.width, r.height}, r.image, PackTextOffset(r.labelDx, r.labelDy),
                                   r.label, kCheckBoxFirst, kCheckBoxNegLast, r.tooltip, r.code, 0);
        case K::ValueHolder:
            // No geometry, image or label: rows 5 and 7 (kMainTextureId, kMainPatternId) only hold
            // an integer for the parameter store.
            return new StateButton(c, RECT{0, 0, 0, 0}, 0, 0, nullptr, 0, 0, nullptr, 0, kStateButtonHolder);
        case K::Button:
            // A zero-size rectangle at (x, y), with r.image for both of the button's images.
            return new SkinButton(c, RECT{r.x, r.y, r.x, r.y}, r.image, r.image, r.code, r.tooltip, nullptr, nullptr);
        case K::ThumbnailButton: {
            // Right and bottom are computed, for example (620, 71)-(664, 115) for the texture
            // selector. Only rows with caption set get kSelectorCaption.
            SkinButton* button = new SkinButton(c, RECT{r.x, r.y, r.x + r.width, r.y + r.height}, r.image, r.image,
                                                r.code, r.tooltip, nullptr, r.caption ? &kSelectorCaption : nullptr);
            // Only rows 6 and 8 have a caption, so only they start with the empty frame.
            if (r.caption) DrawEmptyFrame(button);
            return button;
        }
        case K::PlainButton:
            // No image; the row's fields go in as they stand: (5, 625, 35, 640).
            return new SkinButton(c, RECT{r.x, r.y, r.width, r.height}, 0, 0, r.code, r.tooltip, nullptr, nullptr);
        case K::Dial:
            return new AngleDial(c, r.image, RECT{r.x, r.y, r.x + r.width, r.y + r.height}, 0, r.label,
                                 PackTextOffset(r.labelDx, r.labelDy), r.tooltip, r.code);
        case K::Swatch:
            // The row already holds right and bottom values, (859, 381)-(871, 393), which go in
            // unchanged.
            return new ColorSwatch(c, RECT{r.x, r.y, r.width, r.height}, r.code, r.tooltip);
        case K::Link:
            // Only a position and the row's label text, r.label.
            return new LinkLabel(c, POINT{r.x, r.y}, r.label, r.code, r.tooltip);
        case K::Panel: {
            PreviewPanel* panel = new PreviewPanel(c, RECT{r.x, r.y, r.width, r.height}, kMeterRect, r.code);
            // The panel is switched on directly at construction.
            panel->enabled = 1;
            return panel;
        }
    }
    // Reached only for a kind the switch does not list.
    return nullptr;
}

}  // namespace

void BuildMainDialogControls(SkinContext* context) {
    // Table order is creation order, and the stored records depend on it for the effect controls.
    for (const MainControlRow& row : kMainControls) {
        SkinControl* control = Construct(context, row);
        // The editor's controls and the page buttons wait hidden until their mode shows them.
        if (control && (row.group == G::Editor || row.group == G::Page)) control->Show(false);
    }
}

void RedrawEmptyFrames(SkinContext* context) {
    // Bounded by both the table size and the context's count, in case fewer controls were made.
    for (int i = 0; i < kMainControlCount && i < context->controlCount; ++i) {
        const MainControlRow& row = kMainControls[i];
        // Only the two caption selectors, rows 6 and 8, pass this test.
        if (row.kind == K::ThumbnailButton && row.caption && context->controls[i])
            DrawEmptyFrame(static_cast<SkinButton*>(context->controls[i]));
    }
}

ProgressStrip* CreateMainProgressStrip(SkinContext* context) {
    // The strip is not one of the 51 rows; the returned pointer is the caller's to delete.
    return new ProgressStrip(context, kMainProgressRect, kSkinProgressCell);
}

void ShowMainControls(SkinContext* context, int first, int last, bool on) {
    // Both bounds are inclusive and clipped to controlCount, and null entries are skipped.
    // ShowMainControls(context, 35, 43, true) shows the whole editor group.
    for (int i = first; i <= last && i < context->controlCount; ++i)
        if (context->controls[i]) context->controls[i]->Show(on);
}

}  // namespace velquor
