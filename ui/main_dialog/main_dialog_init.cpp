// The main dialog's construction in WM_INITDIALOG.
#include <cstdio>

#include "platform/message_box.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_scale.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/skin_catalog.h"
#include "ui/dialogs/texture_viewer.h"
#include "textures/texture_library.h"

namespace velquor {

namespace {

// The dialog needs a screen of at least 1000 x 740 pixels (times the screen scale); it opens anyway, after telling
// the user.
void WarnAboutSmallScreen(HWND dialog, SIZE screen, const ScreenScale& scale) {
    if (screen.cx >= scale.Px(kMainMinScreenWidth) && screen.cy >= scale.Px(kMainMinScreenHeight)) return;
    char text[128];
    std::snprintf(text, sizeof text, "You are using %i x %i screen resolution.\n It is not enough for this filter.",
                  int(screen.cx), int(screen.cy));
    ShowMessage(reinterpret_cast<OwnerWindow>(dialog), text, "Warning!", MessageIcon::Warning);
}

// Sizes the window so that its client area is exactly 905 x 643 at the scale and centres it on the screen.
void SizeAndCentre(const ScaledDialog& layout, SIZE screen) {
    const SIZE size = layout.WindowSize();
    const POINT corner = {(screen.cx - size.cx) / 2, (screen.cy - size.cy) / 2};
    layout.FitWindow(&corner);
}

}  // namespace

void InitMainDialog(MainDialogSession& s, HWND dialog) {
    s.window = dialog;
    MainDialogGlobals& globals = MainDialogProcessState();
    globals.arrowCursor = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(globals.arrowCursor);

    // The controls load their bitmaps against this DC while they are built.
    SkinDcScope dc(s.context, dialog, GetDC(dialog));
    const SIZE screen = QueryScreenSize(dc.dc());

    s.skin.AttachWindow(dialog, kSkinBackground, kSkinHandCursor, &kMainStatusRect);
    BuildMainDialogControls(&s.context);
    s.strip = CreateMainProgressStrip(&s.context);
    if (s.run.library) s.viewer.reset(new TextureViewer(*s.run.library, s.context));

    const ScreenScale& scale = s.context.scale;
    PlaceMainDialogChildren(s);
    WarnAboutSmallScreen(dialog, screen, scale);
    SizeAndCentre(s.layout, screen);
    // The back buffer was made for the window as the template sized it: it must cover the client area now.
    if (!scale.unit()) s.skin.CreateBackBuffer(dialog);

    s.list.reset(new PresetListCombo(dialog, kPresetListItem, kPresetFocusItem));
    s.presets.attach(s.list.get(), &s.prompt, reinterpret_cast<OwnerWindow>(dialog));
    s.skin.FillPresetList(kPresetListItem);

    char title[64];
    std::snprintf(title, sizeof title, "%s %s", kProductName, kProductVersion);
    SetWindowTextA(dialog, title);
}

}  // namespace velquor
