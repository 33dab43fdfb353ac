#pragma once
// What the monkey sees of the windows the module opens on the host's thread, and how it presses, clicks and types
// into them: posted input only, so that a modal loop the module runs next is entered from its own message loop and
// never from inside the monkey's timer.
#include <windows.h>

#include <string>
#include <vector>

namespace testhost {

enum class MonkeyWindowKind {
    MainDialog,  // the filter's dialog: it holds the preset list (control 1033)
    NamePrompt,  // the preset-name prompt: its name box is a combo box (control 2000)
    FileDialog,  // the system's open or save dialog
    MessageBox,  // only buttons and texts
    Popup,       // a window without controls (the cutoff colour's menu)
    Other,
};
const char* KindName(MonkeyWindowKind kind);

struct MonkeyWindow {
    HWND window;
    MonkeyWindowKind kind;
};

// The visible top-level windows of this thread other than the host's own, topmost first.
std::vector<MonkeyWindow> VisibleModuleWindows(HWND owner);
MonkeyWindowKind ClassifyWindow(HWND window);

// The window's title and, for a message box, its text, on one line (for the log).
std::string DescribeWindow(HWND window);
// The enabled, visible push buttons of a window.
std::vector<HWND> PushButtons(HWND window);

// Mouse input at a client point of the window (posted: move, press, release).
enum class MouseButton { Left, Right, Double, Extra1, Extra2 };
void PostClick(HWND window, int x, int y, MouseButton button);
void PostDrag(HWND window, int x1, int y1, int x2, int y2);
void PostMove(HWND window, int x, int y);
// A key pressed and released on the window (WM_KEYDOWN, WM_CHAR for printable keys, WM_KEYUP).
void PostKey(HWND window, UINT virtualKey);
// Picks entry `index` of a combo box as a user's choice does: selection, then the parent's CBN_SELCHANGE.
void PostComboPick(HWND dialog, int comboId, int index);

// The texture editor is open: its name box (control 1036) lies within the client area.
bool EditorShown(HWND mainDialog);

}  // namespace testhost
