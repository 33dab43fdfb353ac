/*
 * Picks and posts random user input to the filter's dialog and to the windows it opens, and
 * returns one line of log text for each action. Every choice draws from the caller's MonkeyRandom,
 * so one seed replays the same sequence of actions. All positions are dialog client coordinates
 * taken from the fixed tables below. RandomDialogAction weighs the kinds of action through
 * OneAction, which favours the texture editor's controls while EditorShown is true. TourAction
 * asks for a follow-up, which FollowUpAction turns into a right-click on the texture viewer's
 * grid. AnswerWindow chooses an answer by window kind, and the name prompt and push-button boxes
 * have helpers of their own.
 */
#include "tools/test_host/monkey_actions.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace testhost {

namespace {

// RandomPoint draws x below kClientWidth and y below kClientHeight, so random points stay inside
// this client size.
constexpr int kClientWidth = 905, kClientHeight = 643;
// The panel is used as a half-open rectangle: PanelAction draws x from left to right - 1 and y
// from top to bottom - 1, so x runs 5..604.
constexpr RECT kPanel = {5, 21, 605, 621};
// Left alone by random clicks: the help button and the maker's link (they start other programs), Apply and Cancel
// (the run's end is the finale's).
constexpr RECT kAvoided[] = {{690, 0, 905, 24}, {795, 590, 905, 643}};
// The texture editor's name box. EditorAction replaces its text with SetDlgItemTextA instead of
// typing into it.
constexpr int kTextureNameBoxId = 1036;
// The name box of the preset-name prompt. AnswerPrompt writes the name here and also uses the
// box's rectangle to locate the prompt's buttons.
constexpr int kPromptNameBoxId = 2000;

// A slider's track in dialog client coordinates. A horizontal track has height 0 and runs width
// pixels right from x,y; a vertical track has width 0 and runs height pixels down.
struct Slider {
    const char* name;
    int x, y, width, height;  // track start and extent (one of them 0)
};
// EditorAction picks indices 15 to 17 as the texture editor's sliders, so those three entries must
// stay last and in this order.
const Slider kSliders[] = {
    {"radius", 625, 311, 100, 0},        {"shadow", 625, 341, 100, 0},     {"inclination", 725, 251, 100, 0},
    {"smoothness", 700, 405, 100, 0},    {"intensity", 700, 110, 100, 0},  {"refraction", 700, 435, 100, 0},
    {"blur", 700, 470, 100, 0},          {"balance", 765, 341, 100, 0},    {"noise", 625, 281, 100, 0},
    {"hue", 700, 488, 100, 0},           {"saturation", 700, 508, 100, 0}, {"brightness", 700, 528, 100, 0},
    {"scaling", 700, 70, 100, 0},        {"rotate", 700, 90, 100, 0},      {"cutoff", 765, 371, 100, 0},
    {"editor shift x", 645, 135, 44, 0}, {"editor shift y", 699, 81, 0, 44}, {"editor scaling", 720, 135, 100, 0},
};

// A control reached by a click at one fixed client point. TourAction depends on the order of
// kButtons.
struct Button {
    const char* name;
    int x, y;  // a point inside the control
};
const Button kButtons[] = {
    {"preview toggle", 814, 570},   {"texture selector", 642, 93},  {"pattern selector", 642, 493},
    {"cavity toggle", 682, 108},    {"fine cutoff", 744, 369},      {"cutoff colour", 865, 387},
    {"random all", 709, 565},       {"random textures", 660, 148},  {"random variations", 660, 237},
    {"random backgrounds", 660, 431}, {"reset all", 759, 564},      {"reset texture", 634, 152},
    {"reset local", 634, 241},      {"reset background", 634, 435}, {"undo", 630, 567},
    {"redo", 658, 567},             {"editor add", 725, 87},        {"editor back", 725, 114},
    {"editor remove", 753, 87},     {"editor import", 779, 87},     {"editor export", 809, 87},
    {"editor thumbnail", 667, 103}, {"previous page", 288, 11},     {"next page", 310, 11},
    {"meter", 20, 632},
};

// Navigation and editing keys plus a few letters and digits. KeyAction picks each one with equal
// chance.
const UINT kKeys[] = {VK_TAB, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                      VK_BACK, VK_DELETE, 'A', 'M', 'Z', '1', '7'};
// Names AnswerPrompt may type: near-duplicates that differ in case, a leading '>' or trailing
// blanks, an empty name, an all-blank name, and one longer than a preset name may be.
const char* const kPresetNames[] = {"Monkey A", "Monkey B", "Monkey C", "monkey a", ">Monkey B", "Monkey D   ",
                                    "", "   ", "Pink Stone", "A name far longer than any preset name may be"};
// Names set in the texture editor's name box, including an empty one, wildcard characters and a
// run of 28 digits.
const char* const kTextureNames[] = {"Untitled", "Monkey", "", "a*b?c", "Stone 2", "0123456789012345678901234567"};

// The rectangles are half-open: a point on a right or bottom edge is outside. For example 905,0 is
// not avoided, but 904,0 is.
bool Avoided(int x, int y) {
    for (const RECT& r : kAvoided)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

// Draws again until the point misses every kAvoided rectangle. The rectangles cover only part of
// the client area, so the loop ends. Each retry consumes two more random numbers.
void RandomPoint(MonkeyRandom& random, int& x, int& y) {
    do {
        x = random.below(kClientWidth);
        y = random.below(kClientHeight);
    } while (Avoided(x, y));
}

// The attribute lets the compiler check calls against their format strings as it does for printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf cuts output at 255 characters and still terminates the text.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Log words for a mouse button. The return after the switch covers a value outside the five
// enumerators.
const char* ButtonName(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return "click";
        case MouseButton::Right: return "right-click";
        case MouseButton::Double: return "double-click";
        case MouseButton::Extra1: return "back-button";
        case MouseButton::Extra2: return "forward-button";
    }
    return "click";
}

// r runs 0..99: 0-69 gives left (70%), 70-84 right (15%), 85-92 double (8%), 93-96 the first extra
// button (4%) and 97-99 the second (3%).
MouseButton RandomButton(MonkeyRandom& random) {
    const int r = random.below(100);
    if (r < 70) return MouseButton::Left;
    if (r < 85) return MouseButton::Right;
    if (r < 93) return MouseButton::Double;
    return r < 97 ? MouseButton::Extra1 : MouseButton::Extra2;
}

// Uses a weighted random button at any client point outside the avoided areas.
std::string ClickAnywhere(HWND d, MonkeyRandom& random) {
    int x, y;
    RandomPoint(random, x, y);
    const MouseButton b = RandomButton(random);
    PostClick(d, x, y, b);
    return Format("%s at %d,%d", ButtonName(b), x, y);
}

// The start and end points are drawn independently, so a drag can begin on one control and end on
// another.
std::string DragAnywhere(HWND d, MonkeyRandom& random) {
    int x1, y1, x2, y2;
    RandomPoint(random, x1, y1);
    RandomPoint(random, x2, y2);
    PostDrag(d, x1, y1, x2, y2);
    return Format("drag %d,%d to %d,%d", x1, y1, x2, y2);
}

// A point on a slider's track, or up to 20 pixels beyond its ends.
void TrackPoint(const Slider& s, MonkeyRandom& random, int& x, int& y) {
    // Example for radius (625,311, width 100): along runs -20..120, so x runs 605..745 while y
    // jitters 309..313 across the track.
    const int along = random.between(-20, (s.width ? s.width : s.height) + 20);
    x = s.width ? s.x + along : s.x + random.between(-2, 2);
    y = s.height ? s.y + along : s.y + random.between(-2, 2);
}

std::string SliderAction(HWND d, MonkeyRandom& random) {
    // A quarter of the turns click; the rest drag between two independent track points, which may
    // run backwards or overshoot an end.
    const Slider& s = kSliders[random.below(sizeof kSliders / sizeof kSliders[0])];
    int x1, y1, x2, y2;
    TrackPoint(s, random, x1, y1);
    if (random.percent(25)) {
        PostClick(d, x1, y1, MouseButton::Left);
        return Format("click slider %s at %d,%d", s.name, x1, y1);
    }
    TrackPoint(s, random, x2, y2);
    PostDrag(d, x1, y1, x2, y2);
    return Format("drag slider %s %d,%d to %d,%d", s.name, x1, y1, x2, y2);
}

std::string DialAction(HWND d, MonkeyRandom& random) {
    // The light dial's centre. The press lands within 25 pixels of it on each axis, and a drag may
    // end up to 40 pixels away.
    const int cx = 774, cy = 196;
    const int x1 = cx + random.between(-25, 25), y1 = cy + random.between(-25, 25);
    const int x2 = cx + random.between(-40, 40), y2 = cy + random.between(-40, 40);
    if (random.percent(20)) {
        PostClick(d, x1, y1, MouseButton::Double);
        return Format("double-click light dial at %d,%d", x1, y1);
    }
    PostDrag(d, x1, y1, x2, y2);
    return Format("drag light dial %d,%d to %d,%d", x1, y1, x2, y2);
}

std::string ButtonAction(HWND d, MonkeyRandom& random) {
    const Button& b = kButtons[random.below(sizeof kButtons / sizeof kButtons[0])];
    // The left button is used at 85% and the right at 15%, always at the control's fixed point.
    const MouseButton m = random.percent(85) ? MouseButton::Left : MouseButton::Right;
    PostClick(d, b.x, b.y, m);
    return Format("%s %s", ButtonName(m), b.name);
}

std::string PanelAction(HWND d, MonkeyRandom& random) {
    const int x = random.between(kPanel.left, kPanel.right - 1), y = random.between(kPanel.top, kPanel.bottom - 1);
    // r 0-14 only moves the pointer, 15-69 left-clicks and 70-99 right-clicks, all at one point
    // inside kPanel.
    const int r = random.below(100);
    if (r < 15) {
        PostMove(d, x, y);
        return Format("move over the panel at %d,%d", x, y);
    }
    const MouseButton b = r < 70 ? MouseButton::Left : MouseButton::Right;
    PostClick(d, x, y, b);
    return Format("%s in the panel at %d,%d", ButtonName(b), x, y);
}

std::string KeyAction(HWND d, MonkeyRandom& random) {
    const UINT key = kKeys[random.below(sizeof kKeys / sizeof kKeys[0])];
    // GetFocus reports only the calling thread's focus. A focus outside the dialog, or no focus,
    // sends the key to the dialog itself.
    HWND focus = GetFocus();
    HWND target = focus && (focus == d || IsChild(d, focus)) ? focus : d;
    PostKey(target, key);
    return Format("key 0x%02X to %s", key, target == d ? "the dialog" : "the focused control");
}

std::string PresetAction(HWND d, MonkeyRandom& random) {
    // The count is read again at each action, because saves and deletes change the list. An empty
    // list posts nothing.
    const int count = int(SendDlgItemMessageW(d, kPresetListId, CB_GETCOUNT, 0, 0));
    if (count <= 0) return "preset list empty";
    // The last entry opens the name prompt: give it a fair share.
    const int index = random.percent(30) ? count - 1 : int(random.below(uint32_t(count)));
    // index lies in 0..count-1. The last entry comes up in 30% of turns plus its share of the
    // uniform 70%.
    PostComboPick(d, kPresetListId, index);
    return Format("pick preset entry %d of %d", index, count);
}

// The editor's own controls: its buttons, its sliders, the name box, Escape.
std::string EditorAction(HWND d, MonkeyRandom& random) {
    // r 0-44 clicks an editor button, 45-64 drags one of the editor's three sliders, 65-74 posts
    // Cancel, and 75-99 sets the name box's text.
    const int r = random.below(100);
    if (r < 45) {
        // These are the same points as the editor entries of kButtons, so this branch clicks only
        // editor controls.
        static const Button kEditorButtons[] = {
            {"editor add", 725, 87},     {"editor back", 725, 114},  {"editor remove", 753, 87},
            {"editor import", 779, 87},  {"editor export", 809, 87}, {"editor thumbnail", 667, 103},
        };
        const Button& b = kEditorButtons[random.below(sizeof kEditorButtons / sizeof kEditorButtons[0])];
        PostClick(d, b.x, b.y, MouseButton::Left);
        return Format("click %s", b.name);
    }
    if (r < 65) {
        // Indices 15, 16 and 17 are the editor's shift x, shift y and scaling sliders in kSliders.
        const Slider& s = kSliders[random.between(15, 17)];
        int x1, y1, x2, y2;
        TrackPoint(s, random, x1, y1);
        TrackPoint(s, random, x2, y2);
        PostDrag(d, x1, y1, x2, y2);
        return Format("drag slider %s %d,%d to %d,%d", s.name, x1, y1, x2, y2);
    }
    if (r < 75) {
        // A dialog receives this same WM_COMMAND with IDCANCEL for Escape, so the editor sees an
        // Escape without any key event.
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        return "Escape in the texture editor";
    }
    const char* name = kTextureNames[random.below(sizeof kTextureNames / sizeof kTextureNames[0])];
    // The text replaces the box's contents in one step, without key events.
    SetDlgItemTextA(d, kTextureNameBoxId, name);
    return Format("type texture name \"%s\"", name);
}

// Opens the texture viewer for the surface texture or the background pattern; the follow-up edits a texture.
std::string TourAction(HWND d, MonkeyRandom& random, FollowUp& followUp) {
    // Entries 1 and 2 of kButtons are the texture and pattern selectors, each picked with even
    // chance.
    const Button& b = kButtons[random.percent(50) ? 1 : 2];
    PostClick(d, b.x, b.y, MouseButton::Left);
    // followUp is set even if the click misses, so the next turn right-clicks the grid whether or
    // not the viewer opened.
    followUp = FollowUp::EditTexture;
    return Format("click %s (to edit a texture)", b.name);
}

std::string OneAction(HWND d, MonkeyRandom& random, FollowUp& followUp) {
    // While the editor shows, 60% of turns go to its controls. Other turns draw r: 0-5 tour, 6-17
    // click anywhere, 18-23 drag, 24-39 slider, 40-44 dial, 45-65 button, 66-76 panel, 77-82 key,
    // 83-99 preset.
    if (EditorShown(d) && random.percent(60)) return EditorAction(d, random);
    const int r = random.below(100);
    if (r < 6) return TourAction(d, random, followUp);
    if (r < 18) return ClickAnywhere(d, random);
    if (r < 24) return DragAnywhere(d, random);
    if (r < 40) return SliderAction(d, random);
    if (r < 45) return DialAction(d, random);
    if (r < 66) return ButtonAction(d, random);
    if (r < 77) return PanelAction(d, random);
    if (r < 83) return KeyAction(d, random);
    return PresetAction(d, random);
}

std::string AnswerPrompt(HWND w, MonkeyRandom& random, const char* finalName) {
    HWND box = GetDlgItem(w, kPromptNameBoxId);
    // The finale's path draws no random number: the given name and Enter, so the saved preset's
    // name is known.
    if (finalName) {
        SetWindowTextA(box, finalName);
        PostMessageW(w, WM_COMMAND, IDOK, 0);
        return Format("prompt: name \"%s\", Enter", finalName);
    }
    const char* name = kPresetNames[random.below(sizeof kPresetNames / sizeof kPresetNames[0])];
    // In 20% of answers the box keeps the prompt's own text, which is logged as "(suggested)".
    if (random.percent(80)) SetWindowTextA(box, name);
    else name = "(suggested)";
    // The prompt's buttons lie below its name box: Delete, Cancel, Save; Export at its corner.
    RECT r = {};
    GetWindowRect(box, &r);
    // The box's screen rectangle is mapped into the prompt's client coordinates, so each button's
    // point is an offset from the box.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    // 0-29 Enter, 30-44 Escape, 45-64 Save, 65-77 Cancel, 78-92 Delete, 93-99 Export. For a box at
    // left 100, Save is clicked at x 210, Cancel at 140 and Delete at 60, each 34 below the box's
    // top.
    const int choice = random.below(100);
    const char* what;
    if (choice < 30) {
        PostMessageW(w, WM_COMMAND, IDOK, 0);
        what = "Enter";
    } else if (choice < 45) {
        PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        what = "Escape";
    } else if (choice < 65) {
        PostClick(w, r.left + 110, r.top + 34, MouseButton::Left);
        what = "click Save";
    } else if (choice < 78) {
        PostClick(w, r.left + 40, r.top + 34, MouseButton::Left);
        what = "click Cancel";
    } else if (choice < 93) {
        PostClick(w, r.left - 40, r.top + 34, MouseButton::Left);
        what = "click Delete";
    } else {
        PostClick(w, 10, 10, MouseButton::Left);
        what = "click Export";
    }
    return Format("prompt: name \"%s\", %s", name, what);
}

std::string PressButton(HWND w, MonkeyRandom& random, bool cancelLikely) {
    // Picks uniformly among the window's push buttons. With cancelLikely, 80% of the time the
    // button with id IDCANCEL replaces the pick, if there is one; with several, the last one is
    // used.
    const std::vector<HWND> buttons = PushButtons(w);
    if (buttons.empty()) {
        // A window without push buttons gets Escape's WM_COMMAND instead.
        PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        return "Escape (no button)";
    }
    HWND chosen = buttons[random.below(uint32_t(buttons.size()))];
    if (cancelLikely && random.percent(80))
        for (HWND b : buttons)
            if (GetDlgCtrlID(b) == IDCANCEL) chosen = b;
    char text[64] = {};
    GetWindowTextA(chosen, text, sizeof text);
    // BM_CLICK is posted to the button itself, which then reports a click to its parent as a real
    // press would.
    PostMessageW(chosen, BM_CLICK, 0, 0);
    return Format("press \"%s\" (%d)", text, GetDlgCtrlID(chosen));
}

}  // namespace

std::string RandomDialogAction(HWND dialog, MonkeyRandom& random, FollowUp& followUp) {
    // followUp is cleared first, so only an action of this turn can ask for a follow-up.
    followUp = FollowUp::None;
    // Now and then a burst of actions without waiting: the later ones arrive while the first one's render runs.
    if (random.percent(8)) {
        // Posts 2 to 4 actions in one turn. OneAction never clears followUp, so it stays set if
        // any action of the burst was a tour.
        const int n = random.between(2, 4);
        std::string text = "burst:";
        for (int i = 0; i < n; ++i) text += " [" + OneAction(dialog, random, followUp) + "]";
        return text;
    }
    return OneAction(dialog, random, followUp);
}

std::string FollowUpAction(HWND dialog, MonkeyRandom& random, FollowUp followUp) {
    // Any follow-up other than EditTexture is handled as an ordinary turn.
    if (followUp != FollowUp::EditTexture) return RandomDialogAction(dialog, random, followUp);
    // A point of the viewer's grid (556 pixels square from 23,49), mostly in its top rows, where a page of a small
    // collection has its textures.
    const int x = 23 + random.between(0, 555);
    // y runs 49..189 in 70% of cases and 49..604 otherwise, while x covers the grid's whole width,
    // 23..578.
    const int y = 49 + (random.percent(70) ? random.between(0, 140) : random.between(0, 555));
    PostClick(dialog, x, y, MouseButton::Right);
    return Format("right-click the viewer's grid at %d,%d", x, y);
}

std::string AnswerWindow(const MonkeyWindow& w, MonkeyRandom& random, const char* finalName) {
    // who prefixes the answers of the kinds whose helpers do not name the window. The name
    // prompt's own text already starts with "prompt:".
    const std::string who = std::string(KindName(w.kind)) + " " + DescribeWindow(w.window) + ": ";
    switch (w.kind) {
        case MonkeyWindowKind::NamePrompt:
            return AnswerPrompt(w.window, random, finalName);
        case MonkeyWindowKind::FileDialog:
            // The files the module would read or write are outside this test: almost always cancelled.
            return who + PressButton(w.window, random, true);
        case MonkeyWindowKind::MessageBox:
            return who + PressButton(w.window, random, false);
        case MonkeyWindowKind::Popup: {
            RECT c = {};
            GetClientRect(w.window, &c);
            // A window with an empty client area gets its click at 0,0.
            const int x = random.between(0, c.right > 0 ? c.right - 1 : 0);
            const int y = random.between(0, c.bottom > 0 ? c.bottom - 1 : 0);
            const MouseButton b = random.percent(80) ? MouseButton::Left : MouseButton::Right;
            PostClick(w.window, x, y, b);
            return who + Format("%s at %d,%d", ButtonName(b), x, y);
        }
        // The main dialog and unclassified windows fall through to Escape's WM_COMMAND.
        case MonkeyWindowKind::MainDialog:
        case MonkeyWindowKind::Other:
            break;
    }
    PostMessageW(w.window, WM_COMMAND, IDCANCEL, 0);
    return who + "Escape";
}

}  // namespace testhost
