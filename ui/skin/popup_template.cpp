#include "ui/skin/popup_template.h"

#include <cstdint>

#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {
// DLGTEMPLATE followed by the menu, class and title arrays, each a single zero word.
struct alignas(4) PopupTemplate {
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    WORD title;
};
}  // namespace

INT_PTR RunPopup(HWND owner, DLGPROC procedure, int x, int y) {
    PopupTemplate popup = {};
    popup.header.style = kPopupStyle;
    popup.header.cdit = 0;
    return DialogBoxIndirectParamA(SkinResourceModule(), &popup.header, owner, procedure, PackScreenPoint(x, y));
}

}  // namespace velquor
