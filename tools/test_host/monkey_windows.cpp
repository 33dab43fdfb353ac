/*
 * Finds, sorts and describes the top-level windows on the host's thread, and feeds them input.
 * Each enumeration callback gets its state through an LPARAM pointer to a local struct or vector,
 * which outlives the synchronous Enum call. ClassifyWindow tests for known control IDs in a fixed
 * order before it falls back to counting child classes, and PushButtons serves both that test and
 * the driver. Mouse and key input is only posted. The combo pick alone sends one message, so that
 * the selection is already set when the posted notification arrives.
 */
#include "tools/test_host/monkey_windows.h"

#include <cstring>

namespace testhost {

namespace {

constexpr int kPresetListId = 1033;
constexpr int kTextureNameBoxId = 1036;
constexpr int kPromptNameBoxId = 2000;
// Controls of the system's file dialogs: the file name box (edt1, cmb13) and the folder list (lst1, lst2).
constexpr int kFileDialogIds[] = {0x480, 0x47C, 0x460, 0x461};

// Carries the window to exclude and the results through EnumThreadWindows' LPARAM.
struct Search {
    HWND owner;
    std::vector<MonkeyWindow> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    // Each window is classified while it is collected, so the kind reflects the controls it had at
    // this moment.
    if (window != s->owner && IsWindowVisible(window)) s->found.push_back({window, ClassifyWindow(window)});
    return TRUE;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct ChildSurvey {
    // EnumChildWindows visits every descendant, so nested controls count too.
    int children = 0, buttonsOrTexts = 0;
};

BOOL CALLBACK SurveyChild(HWND child, LPARAM param) {
    ChildSurvey* s = reinterpret_cast<ChildSurvey*>(param);
    ++s->children;
    const std::string c = ClassOf(child);
    if (_stricmp(c.c_str(), "Button") == 0 || _stricmp(c.c_str(), "Static") == 0) ++s->buttonsOrTexts;
    return TRUE;
}

BOOL CALLBACK CollectButton(HWND child, LPARAM param) {
    auto* buttons = reinterpret_cast<std::vector<HWND>*>(param);
    if (_stricmp(ClassOf(child).c_str(), "Button") != 0 || !IsWindowVisible(child) || !IsWindowEnabled(child))
        return TRUE;
    // The low four bits are the button type, so check boxes, radio buttons and group boxes are not
    // collected.
    const LONG style = GetWindowLongA(child, GWL_STYLE) & 0x0F;
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) buttons->push_back(child);
    return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM param) {
    auto* text = reinterpret_cast<std::string*>(param);
    if (_stricmp(ClassOf(child).c_str(), "Static") != 0) return TRUE;
    char buffer[256] = {};
    GetWindowTextA(child, buffer, sizeof buffer);
    // Empty statics add nothing; longer texts are cut to 255 characters.
    if (buffer[0]) {
        if (!text->empty()) *text += " / ";
        *text += buffer;
    }
    return TRUE;
}

// x goes in the low word and y in the high word of the message's LPARAM.
LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

const char* KindName(MonkeyWindowKind kind) {
    switch (kind) {
        case MonkeyWindowKind::MainDialog: return "main dialog";
        case MonkeyWindowKind::NamePrompt: return "name prompt";
        case MonkeyWindowKind::FileDialog: return "file dialog";
        case MonkeyWindowKind::MessageBox: return "message box";
        case MonkeyWindowKind::Popup: return "popup";
        // Other, and any value outside the enum, falls through to the generic name.
        case MonkeyWindowKind::Other: break;
    }
    return "window";
}

std::vector<MonkeyWindow> VisibleModuleWindows(HWND owner) {
    Search s = {owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

MonkeyWindowKind ClassifyWindow(HWND window) {
    // The first matching test wins, so a window holding the preset list is the main dialog
    // whatever else it contains.
    if (GetDlgItem(window, kPresetListId)) return MonkeyWindowKind::MainDialog;
    HWND nameBox = GetDlgItem(window, kPromptNameBoxId);
    if (nameBox && _stricmp(ClassOf(nameBox).c_str(), "ComboBox") == 0) return MonkeyWindowKind::NamePrompt;
    for (int id : kFileDialogIds)
        if (GetDlgItem(window, id)) return MonkeyWindowKind::FileDialog;
    ChildSurvey survey;
    EnumChildWindows(window, SurveyChild, reinterpret_cast<LPARAM>(&survey));
    if (survey.children == 0) return MonkeyWindowKind::Popup;
    // For example, two statics and one enabled OK button make three children, all buttons or
    // texts, so the window is a message box; a single edit box among them makes it Other.
    if (survey.buttonsOrTexts == survey.children && !PushButtons(window).empty()) return MonkeyWindowKind::MessageBox;
    return MonkeyWindowKind::Other;
}

std::string DescribeWindow(HWND window) {
    char title[128] = {};
    GetWindowTextA(window, title, sizeof title);
    std::string text;
    EnumChildWindows(window, CollectText, reinterpret_cast<LPARAM>(&text));
    std::string out = std::string("\"") + title + "\"";
    if (!text.empty()) out += ": " + text;
    // The texts are joined on one line, so line breaks inside a message box's text are turned into
    // spaces, giving "\"Error\": Cannot save / Try again".
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

std::vector<HWND> PushButtons(HWND window) {
    std::vector<HWND> buttons;
    EnumChildWindows(window, CollectButton, reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

void PostClick(HWND window, int x, int y, MouseButton button) {
    const LPARAM p = Point(x, y);
    // The move comes first, so the target has the pointer's position before the press.
    PostMessageW(window, WM_MOUSEMOVE, 0, p);
    switch (button) {
        case MouseButton::Left:
            PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, p);
            PostMessageW(window, WM_LBUTTONUP, 0, p);
            break;
        case MouseButton::Right:
            PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, p);
            PostMessageW(window, WM_RBUTTONUP, 0, p);
            break;
        // Follows the order the system produces for a double click: press, release, double-click
        // press, release.
        case MouseButton::Double:
            PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, p);
            PostMessageW(window, WM_LBUTTONUP, 0, p);
            PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
            PostMessageW(window, WM_LBUTTONUP, 0, p);
            break;
        case MouseButton::Extra1:
        case MouseButton::Extra2: {
            // The X button is named in the high word of wParam, as WM_XBUTTONDOWN and WM_XBUTTONUP
            // carry it.
            const WORD which = button == MouseButton::Extra1 ? XBUTTON1 : XBUTTON2;
            PostMessageW(window, WM_XBUTTONDOWN, MAKEWPARAM(0, which), p);
            PostMessageW(window, WM_XBUTTONUP, MAKEWPARAM(0, which), p);
            break;
        }
    }
}

void PostDrag(HWND window, int x1, int y1, int x2, int y2) {
    PostMessageW(window, WM_MOUSEMOVE, 0, Point(x1, y1));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x1, y1));
    // One move at the midpoint with the button held, e.g. from (0,0) to (10,20) through (5,10), so
    // a drag handler sees motion before the release.
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point((x1 + x2) / 2, (y1 + y2) / 2));
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point(x2, y2));
    PostMessageW(window, WM_LBUTTONUP, 0, Point(x2, y2));
}

void PostMove(HWND window, int x, int y) { PostMessageW(window, WM_MOUSEMOVE, 0, Point(x, y)); }

void PostKey(HWND window, UINT key) {
    // Mapping type 0 turns the virtual key into its scan code, which goes into bits 16-23 of
    // lParam with a repeat count of 1.
    const UINT scan = MapVirtualKeyW(key, 0);
    PostMessageW(window, WM_KEYDOWN, key, LPARAM(1 | scan << 16));
    const bool printable = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE;
    // Letter keys are sent as lowercase characters (virtual key 'A' gives 'a'), while digits and
    // space keep their codes.
    if (printable) PostMessageW(window, WM_CHAR, key >= 'A' && key <= 'Z' ? key + ('a' - 'A') : key, LPARAM(1 | scan << 16));
    // Bits 30 and 31 mark the key as previously down and now being released.
    PostMessageW(window, WM_KEYUP, key, LPARAM(1 | scan << 16 | 3u << 30));
}

void PostComboPick(HWND dialog, int comboId, int index) {
    HWND combo = GetDlgItem(dialog, comboId);
    if (!combo) return;
    // CB_SETCURSEL does not notify the parent, so the change notification is posted separately,
    // and the synchronous send means the selection is in place when that message is handled.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), LPARAM(combo));
}

bool EditorShown(HWND mainDialog) {
    HWND box = GetDlgItem(mainDialog, kTextureNameBoxId);
    if (!box) return false;
    RECT r = {}, client = {};
    GetWindowRect(box, &r);
    // The box's screen rectangle is converted into the dialog's client coordinates, so a box moved
    // above the top or below the bottom of the client area counts as not shown.
    MapWindowPoints(nullptr, mainDialog, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(mainDialog, &client);
    return r.top >= 0 && r.top < client.bottom;
}

}  // namespace testhost
