#pragma once
// The filter's about box (Help > About plug-in in the editor): the name, the version, the maker's page as a link
// and a close button, drawn by the skin over the host's window.
#include <windows.h>

namespace velquor {

// The about box's notifications (WM_SKIN_COMMAND): its close button and its link.
enum : int {
    kAboutClose = 1,
    kAboutVisitMaker = 2,
};

// Shows the box, owned by `owner`, until the user closes it. Without an owner window it shows nothing: a host that
// gives none has no window to put it over.
void ShowAboutBox(HMODULE module, HWND owner);

}  // namespace velquor
