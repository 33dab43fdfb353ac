/*
 * Shows a modal about box. ShowAboutBox creates a skin for an AboutState on its own stack and
 * hands the state's address through DialogBoxParamA. At WM_INITDIALOG, Dispatch stores that
 * address in DWLP_USER and Init builds the name font, the link and the close button. Later
 * messages find the state through StateOf: the skin gets the first look, then Paint draws the
 * text, WM_DPICHANGED rescales and rebuilds the font, and commands close the box. The skin is
 * destroyed only after the dialog has returned.
 */
#include "ui/dialogs/about_box.h"

#include <string>

#include "ui/skin/dialog_barrier.h"
#include "ui/skin/dialog_skin.h"
#include "ui/skin/gdi_guards.h"
#include "ui/dialogs/help_opener.h"
#include "ui/skin/link_label.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/scaled_dialog.h"
#include "ui/skin/skin_message.h"

namespace velquor {

namespace {

constexpr char kTagline[] = "Texture emboss filter";
constexpr int kMargin = 16;
// Serves both as the name font's height and as the vertical step from the name to the lines below
// it.
constexpr int kNameHeight = 26;  // pixels of the product's name, larger than the skin's text

// Lives on ShowAboutBox's stack for the dialog's whole run; `client` is in 96-DPI units, like
// every position in Init and Paint.
struct AboutState {
    SkinContext context;
    DialogSkin skin;
    ScaledDialog layout;
    FontHandle nameFont;
    RECT client = {};
};

AboutState* StateOf(HWND window) { return reinterpret_cast<AboutState*>(GetWindowLongPtrA(window, DWLP_USER)); }

// The product's name, larger than the skin's text, for the scale.
void MakeNameFont(AboutState& s) {
    // A negative height asks GDI for that character height in device pixels, scaled from the
    // 96-DPI size. WM_DPICHANGED calls this again, and reset swaps in the new font.
    s.nameFont.reset(CreateFontA(-s.context.scale.Px(kNameHeight), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                 ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, "Arial"));
}

void Init(HWND window, AboutState& s) {
    s.skin.AttachWindow(window, kSkinBackground, kSkinHandCursor, nullptr);
    s.layout.Attach(window, s.skin);
    const SIZE client = s.layout.clientSize();  // 96-DPI, as the layout below
    s.client = RECT{0, 0, client.cx, client.cy};
    MakeNameFont(s);
    // With a margin of 16 and a name height of 26, the link's top is at y 82, below the tagline.
    new LinkLabel(&s.context, POINT{kMargin, kMargin + kNameHeight + 40}, kMakerWebAddress, kAboutVisitMaker,
                  "Visit Corvendale Plugins Home Page");
    const SkinBitmapEntry* close = FindSkinBitmap(kSkinPromptClose);
    // Without the bitmap in the catalog, a 52 x 20 button is assumed. On a 300 x 200 client it is
    // placed at left 232 and top 168.
    const int closeWidth = close ? close->width : 52, closeHeight = close ? close->height : 20;
    new SkinButton(&s.context,
                   RECT{s.client.right - kMargin - closeWidth, s.client.bottom - kMargin + 4 - closeHeight, 0, 0},
                   kSkinPromptClose, kSkinPromptClose, kAboutClose, nullptr, nullptr, nullptr);
}

void Paint(AboutState& s) {
    SkinPaintCycle cycle(s.skin);
    s.skin.PaintControls();
    if (HDC dc = cycle.dc()) {
        const ScreenScale& scale = s.context.scale;
        {
            SelectionScope name(dc, s.nameFont.get());
            // With the margin at 16, the name starts at y 12, the version at y 44 and the tagline
            // at y 60.
            TextAt(dc, kMargin, kMargin - 4, kProductName, scale);
        }
        const std::string version = std::string("Version ") + kProductVersion;
        TextAt(dc, kMargin, kMargin + kNameHeight + 2, version.c_str(), scale);
        TextAt(dc, kMargin, kMargin + kNameHeight + 18, kTagline, scale);
    }
}

INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        AboutState* s = reinterpret_cast<AboutState*>(lParam);
        // The state must be stored before Init so that messages Init itself triggers already reach
        // it through StateOf.
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
        Init(window, *s);
        return TRUE;
    }
    AboutState* s = StateOf(window);
    // Messages that arrive before WM_INITDIALOG find no state and get the default handling.
    if (!s) return FALSE;
    if (s->skin.TakeMessage(window, message, wParam, lParam)) return TRUE;
    switch (message) {
        case WM_PAINT: Paint(*s); return TRUE;
        // The callback rebuilds the name font at the new scale, because the font is created in
        // device pixels.
        case WM_DPICHANGED: s->layout.Rescale(wParam, lParam, [s] { MakeNameFont(*s); }); return TRUE;
        case WM_COMMAND:  // Enter, Escape and the caption's close box
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(window, 0);
            return TRUE;
        case WM_SKIN_COMMAND:
            if (int(wParam) == kAboutVisitMaker) OpenMakerPage(reinterpret_cast<OwnerWindow>(window));
            if (int(wParam) == kAboutClose) EndDialog(window, 0);
            return TRUE;
        default: return FALSE;
    }
}

// A failure in a handler closes the box.
INT_PTR CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // At WM_INITDIALOG, DWLP_USER is not yet set, so the state comes from lParam. The skin goes to
    // the barrier only once it has a context.
    AboutState* s = message == WM_INITDIALOG ? reinterpret_cast<AboutState*>(lParam) : StateOf(window);
    return DialogBarrier(window, s && s->skin.context ? &s->skin : nullptr,
                         [&] { return Dispatch(window, message, wParam, lParam); }, EndWith(0));
}

}  // namespace

void ShowAboutBox(HMODULE module, HWND owner) {
    if (!owner) return;
    AboutState state;
    // The box's own skin, without a parameter store: its controls post their codes, nothing more.
    state.skin.Create(&state.context, module, nullptr);
    DialogBoxParamA(module, "ABOUT", owner, AboutProc, reinterpret_cast<LPARAM>(&state));
    // This runs only after DialogBoxParamA has returned, when no message can reach the state any
    // more.
    state.skin.Destroy();
}

}  // namespace velquor
