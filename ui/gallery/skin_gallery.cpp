// skin-gallery.exe: a skinned dialog holding every control of the skin, laid out like the main dialog's right-hand
// column, with a preview of a synthetic picture on the left. For looking at the skin, for screenshots and for
// trying the controls by hand. Option: --close-after MILLISECONDS ends the dialog by itself.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/param_store.h"
#include "ui/skin/angle_dial.h"
#include "ui/skin/color_swatch.h"
#include "ui/skin/dialog_barrier.h"
#include "ui/skin/dialog_skin.h"
#include "ui/gallery/gallery_host.h"
#include "ui/skin/link_label.h"
#include "ui/preview/preview_downscale.h"
#include "ui/preview/preview_panel.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/skin_slider.h"
#include "ui/skin/state_button.h"
#include "ui/skin/text_offset.h"

using namespace velquor;

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 650;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT_PTR kDemoTimer = 3;
constexpr int kImageWidth = 720, kImageHeight = 600, kImagePlanes = 4;

struct Gallery {
    SkinContext context;
    DialogSkin skin;
    ParamStore store;
    GalleryHost host{kImageWidth, kImageHeight, kImagePlanes};
    ProgressStrip* strip = nullptr;
    int closeAfterMs = 0;
    int lastCommand = 0;
};
Gallery* g_gallery = nullptr;

struct ButtonSpec {
    int bitmapId;
    const char* caption;
    const char* tooltip;
    int code;
};

const ButtonSpec kButtons[] = {
    {kSkinApply, "Apply", "Apply the filter", 1},
    {kSkinCancel, "Cancel", "Cancel the filter", 2},
    {kSkinUndo, "Undo", "Undo Last Operation", 191},
    {kSkinRedo, "Redo", "Redo Last Operation", 192},
    {kSkinHelp, "Help", "Help/Tutorial", 215},
    {kSkinRandomAll, "Random all", "Random Settings Generator", 197},
    {kSkinRandomGroup, "Random part", "Random Textures", 198},
    {kSkinResetAll, "Reset all", "Reset All Settings", 262},
    {kSkinResetPart, "Reset part", "Reset Texture", 263},
    {kSkinAddTexture, "Add", "Add the Texture to collection. New file will be created.", 220},
    {kSkinRemoveTexture, "Remove", "Remove the Texture from collection", 219},
    {kSkinImport, "Import", "Load Texture from disk (Import JPEG file)", 222},
    {kSkinExport, "Export", "Export the Texture to JPEG", 223},
    {kSkinBackToViewer, "Back", "Back to Texture Viewer", 221},
    {kSkinPreviousPage, "Prev page", "Previous Page", 224},
    {kSkinNextPage, "Next page", "Next Page", 225},
    {kSkinPromptCancel, "", "Cancel", 203},
    {kSkinPromptDelete, "", "Delete the preset", 204},
    {kSkinPromptSave, "", "Save the preset", 205},
    {kSkinPromptExport, "Export presets", "Export user presets", 237},
};

RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// A framed gradient in the blank 44 x 44 thumbnail bitmap, as the texture slots draw their thumbnails.
void DrawSampleThumbnail(SkinButton* button) {
    if (!button->normalImage || !button->normalImage->dc) return;
    HDC dc = button->normalImage->dc;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x)
            SetPixelV(dc, x, y, (x == 0 || y == 0 || x == 43 || y == 43) ? RGB(70, 44, 36)
                                                                           : RGB(200 - y * 2, 170 - x, 140 + x / 2));
}

// Width of a caption in the skin's font, so that captions can be centred under their pictures.
int CaptionWidth(HWND dialog, const char* text) {
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, SkinNormalFont());
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return int(size.cx);
}

void BuildControls(Gallery& g, HWND dialog) {
    SkinContext* c = &g.context;
    const uint32_t valueBox = PackTextOffset(110, 7);
    const uint32_t labelAbove = PackTextOffset(10, 20);

    new SkinSlider(c, kSkinSliderKnob, Box(660, 60, 100, 0), kSliderTrackAndValue, valueBox, "Radius", labelAbove,
                   "Radius", 2000);
    new SkinSlider(c, kSkinSliderKnob, Box(660, 100, 100, 0), kSliderTrackAndValue, valueBox, "Shadow Intensity",
                   labelAbove, "Shadow Intensity", 2000);
    new SkinSlider(c, kSkinSliderKnob, Box(660, 140, 100, 0), kSliderTrackAndValue | kSliderCentred, valueBox,
                   "Light/Dark Balance", labelAbove, "Light/Dark Balance", 2000);
    new SkinSlider(c, kSkinSliderKnob, Box(660, 160, 100, 0), kSliderTrackAndValue | kSliderCentred, valueBox, "Hue",
                   PackTextOffset(134, 7), "Background Hue Correction", 2000);
    new SkinSlider(c, kSkinSliderKnob, Box(840, 60, 0, 44), kSliderTrackAndValue | kSliderCentred,
                   PackTextOffset(10, -16), "Shift", PackTextOffset(-12, 20), "Thumbnail Shift (vertical slider)", 2100);
    new AngleDial(c, kSkinDialKnob, Box(910, 60, 50, 50), 0, "Light  Angle", PackTextOffset(0, 26),
                  "Light Angle (double-click to reset)", 2000);

    new StateButton(c, Box(660, 210, 60, 13), kSkinCheckStrip, PackTextOffset(21, 0), "Preview", 0, -3, "Preview", 2300,
                    0);
    new StateButton(c, Box(760, 210, 70, 13), kSkinTextureStrip, PackTextOffset(21, 0), "Cavity", 0, -3,
                    "Texture Surface Cavity/Concavity", 2300, 0);
    new StateButton(c, Box(0, 0, 0, 0), 0, 0, nullptr, 0, 0, nullptr, 0, kStateButtonHolder);
    new ColorSwatch(c, RECT{869, 211, 881, 223}, 2000, "Cutoff Color");
    new LinkLabel(c, POINT{660, 245}, kMakerWebAddress, 1029, "Visit Corvendale Plugins Home Page");

    const CaptionOffset thumbCaption = {-2, 48, 78, 13};
    SkinButton* thumbnail = new SkinButton(c, Box(890, 240, 44, 44), 0x802C842Cu, 0x802C842Cu, 2006, "Texture Selector",
                                           "Pink Stone", &thumbCaption);
    DrawSampleThumbnail(thumbnail);

    const int columns = 4, cellW = 88, cellH = 60, left = 634, top = 312;
    for (size_t i = 0; i < sizeof kButtons / sizeof kButtons[0]; ++i) {
        const ButtonSpec& b = kButtons[i];
        const SkinBitmapEntry* entry = FindSkinBitmap(b.bitmapId);
        const int col = int(i) % columns, row = int(i) / columns;
        const int w = entry ? entry->width : 20, h = entry ? entry->height : 20;
        const int x = left + col * cellW + (cellW - w) / 2, y = top + row * cellH + (40 - h) / 2;
        const int textWidth = CaptionWidth(dialog, b.caption);
        const CaptionOffset caption = {(w - textWidth) / 2, 40 - (40 - h) / 2 + 2, textWidth + 1, 13};
        new SkinButton(c, Box(x, y, w, h), b.bitmapId, b.bitmapId, b.code, b.tooltip, b.caption, &caption);
    }

    new SkinButton(c, RECT{5, 625, 35, 640}, 0, 0, 0, "Performance Meter (drawing time in milliseconds)", nullptr,
                   nullptr);
    PreviewPanel* panel = new PreviewPanel(c, RECT{5, 21, 605, 621}, RECT{5, 625, 35, 640}, 2001);
    panel->enabled = 1;
    g.strip = new ProgressStrip(c, RECT{365, 7, 545, 7}, kSkinProgressCell);
}

void SetDemoValues(Gallery& g) {
    SkinContext& c = g.context;
    c.controls[0]->SetValue(20);
    c.controls[1]->SetValue(64);
    c.controls[2]->SetValue(72);
    c.controls[3]->SetValue(35);
    c.controls[5]->SetValue(8 * 128 + 42);
    c.controls[6]->SetValue(2);
    c.controls[7]->SetValue(2);
    c.controls[9]->SetValue(int((2u << 24) | (40u << 16) | (52u << 8) | 140u));
}

// Resizes the window so that its client area is exactly kClientWidth x kClientHeight, centred on the screen.
void SizeAndCentre(HWND dialog) {
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const int fw = (window.right - window.left) - client.right, fh = (window.bottom - window.top) - client.bottom;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    MoveWindow(dialog, (sw - fw - kClientWidth) / 2, (sh - fh - kClientHeight) / 2, kClientWidth + fw,
               kClientHeight + fh, FALSE);
}

void PaintGallery(Gallery& g) {
    HDC dc = g.skin.BeginSkinPaint();
    g.skin.PaintControls();
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, 634, 8, "Velquor skin gallery", 20);
    TextOutA(dc, 634, 290, "Buttons", 7);
    TextOutA(dc, 830, 209, "Cutoff", 6);
    g.skin.EndSkinPaint();
}

INT_PTR GalleryDispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Gallery& g = *g_gallery;
    if (g.skin.context && g.skin.PreDispatch(dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
        case WM_INITDIALOG: {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            SizeAndCentre(dialog);
            const RECT status = {55, 626, 505, 640};
            g.skin.AttachWindow(dialog, kSkinBackground, kSkinHandCursor, &status);
            BuildControls(g, dialog);
            SetDemoValues(g);
            SetWindowTextA(dialog, "Velquor 1.30 - skin gallery");
            SetTimer(dialog, kDemoTimer, 400, nullptr);
            if (g.closeAfterMs > 0) SetTimer(dialog, kCloseTimer, UINT(g.closeAfterMs), nullptr);
            return FALSE;
        }
        case WM_PAINT:
            PaintGallery(g);
            return TRUE;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_TIMER:
            if (wParam == kProgressTimerId) {
                g.strip->Step(ProgressTarget::kClear);
                KillTimer(dialog, kProgressTimerId);
            } else if (wParam == kDemoTimer) {
                // Show a render in progress and a help text, as the dialog looks while the user works.
                KillTimer(dialog, kDemoTimer);
                g.strip->Step(ProgressTarget::kClear);
                for (int i = 0; i < 120; ++i) g.strip->Step(200);
                g.context.controls[5]->ShowStatus(1);
            } else if (wParam == kCloseTimer) {
                EndDialog(dialog, IDOK);
            }
            return TRUE;
        case WM_SKIN_COMMAND: {
            g.lastCommand = int(wParam);
            char title[80];
            std::snprintf(title, sizeof title, "Velquor 1.30 - skin gallery - command %d", g.lastCommand);
            SetWindowTextA(dialog, title);
            if (wParam == 1 || wParam == 2) EndDialog(dialog, int(wParam));
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

// A failure closes the gallery.
INT_PTR CALLBACK GalleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogBarrier(dialog, nullptr, [&] { return GalleryDispatch(dialog, message, wParam, lParam); },
                         EndWith(-1));
}

int ParseCloseAfter(const char* commandLine) {
    const char* option = std::strstr(commandLine, "--close-after");
    if (!option) return 0;
    return std::atoi(option + std::strlen("--close-after"));
}

struct alignas(4) GalleryTemplate {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    static Gallery gallery;
    g_gallery = &gallery;
    gallery.closeAfterMs = ParseCloseAfter(commandLine ? commandLine : "");
    gallery.store.hostImage = gallery.host.image();
    gallery.context.hostColours = &gallery.host;
    gallery.store.planes = kImagePlanes;
    gallery.store.scale = PreviewScaleFor(kImageWidth, kImageHeight);
    SetSkinResourceModule(instance);
    gallery.skin.Create(&gallery.context, instance, &gallery.store);

    GalleryTemplate t = {};
    t.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.header.cx = 500;
    t.header.cy = 300;
    const INT_PTR result = DialogBoxIndirectParamA(instance, &t.header, nullptr, GalleryProc, 0);
    delete gallery.strip;  // the strip belongs to the dialog, not to the skin
    gallery.strip = nullptr;
    gallery.skin.Destroy();
    return result == IDOK || result == 1 ? 0 : int(result);
}
