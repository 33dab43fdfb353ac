// The main dialog's modes: every route between the effect preview, the texture viewer and the texture editor, what
// each mode shows, Enter and Escape in each mode, and the result codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialog_mode.h"
#include "presets/factory_presets.h"
#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_control.h"

namespace velquor {
namespace {

using testing::CellPoint;
using testing::DialogStep;
using testing::GridPoint;
using testing::MainDialogHarness;

// What a mode shows: the preview panel, and which groups of controls.
void ExpectShown(MainDialogSession& s, DialogMode mode) {
    // Each group is checked at its ends only. The main panel is hidden just in the viewer, and the
    // page buttons are inactive just in the effect preview. Control 0 and kMainEffectLast are
    // shown everywhere but the editor, and the editor group's ends only in the editor. Apply is
    // visible in every mode.
    EXPECT_EQ(CurrentDialogMode(), mode);
    SkinControl** c = s.context.controls;
    const bool editor = mode == DialogMode::Editor;
    EXPECT_EQ(c[kMainPanel]->visible, mode == DialogMode::Viewer ? 0 : 1);
    EXPECT_EQ(c[kMainPanel]->enabled, 1);
    EXPECT_EQ(c[kMainPreviousPage]->visible, mode == DialogMode::Effect ? 0 : 1);
    EXPECT_EQ(c[kMainNextPage]->enabled, mode == DialogMode::Effect ? 0 : 1);
    EXPECT_EQ(c[0]->visible, editor ? 0 : 1);
    EXPECT_EQ(c[kMainEffectLast]->enabled, editor ? 0 : 1);
    EXPECT_EQ(c[kMainEditorFirst]->visible, editor ? 1 : 0);
    EXPECT_EQ(c[kMainEditorLast]->enabled, editor ? 1 : 0);
    EXPECT_EQ(c[kMainApply]->visible, 1);
    // The texture name item keeps its left edge at 645 in every mode, while its top is 161 in the
    // editor and 1161 in the other modes, 1000 pixels lower.
    const RECT name = testing::ItemRect(s, kTextureNameItem);
    EXPECT_EQ(name.left, 645);
    EXPECT_EQ(name.top, editor ? 161 : 1161);
}

// A press with MK_LBUTTON followed by a release at the same point, so the dialog gets a whole left
// click. The release passes no key state.
void Click(MainDialogSession& s, POINT p) {
    testing::Mouse(s, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    testing::Mouse(s, WM_LBUTTONUP, p.x, p.y);
}

// The same press and release pair as Click, with the right button and MK_RBUTTON on the press.
void RightClick(MainDialogSession& s, POINT p) {
    testing::Mouse(s, WM_RBUTTONDOWN, p.x, p.y, MK_RBUTTON);
    testing::Mouse(s, WM_RBUTTONUP, p.x, p.y);
}

// A click on a skin button: pressed and released over its middle.
void ClickButton(MainDialogSession& s, int x, int y) { Click(s, POINT{x, y}); }

// Steps that take the dialog into the editor with the texture of viewer cell `cell` (display index).
std::vector<DialogStep> IntoEditor(int cell) {
    // The first step opens the viewer with command 2006, for target 0 as the selector test checks.
    // The second right-clicks the cell. They are two separate steps, so callers splice [0] and [1]
    // into their own step lists.
    return {[](MainDialogSession& s) { testing::SendCommand(s, 2006); },
            [cell](MainDialogSession& s) { RightClick(s, CellPoint(cell)); }};
}

// Command 2006 toggles the viewer for target 0, and a click on the pattern selector's picture
// opens it for target 1, which 2008 then closes. The click is its own step, and its result is
// checked in the step after it.
TEST(MainDialogModes, SelectorButtonsOpenAndCloseTheViewer) {
    MainDialogHarness h;
    h.Run({[](MainDialogSession& s) {
               ExpectShown(s, DialogMode::Effect);
               testing::SendCommand(s, 2006);
               ExpectShown(s, DialogMode::Viewer);
               EXPECT_EQ(MainDialogProcessState().viewerTarget, 0);
               testing::SendCommand(s, 2006);
               ExpectShown(s, DialogMode::Effect);
           },
           [](MainDialogSession& s) {
               // A real click on the pattern selector's picture.
               ClickButton(s, 620 + 20, 471 + 20);
           },
           [](MainDialogSession& s) {
               ExpectShown(s, DialogMode::Viewer);
               EXPECT_EQ(MainDialogProcessState().viewerTarget, 1);
               // 2008 sent while the viewer for target 1 is open closes it, just as a second 2006
               // closed the viewer for target 0 above.
               testing::SendCommand(s, 2008);
               ExpectShown(s, DialogMode::Effect);
               // Escape in the effect preview closes the dialog, which leftOpen being false
               // confirms once Run returns.
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
}

// Each route adds two steps: the first opens the viewer with 2006 and leaves it by that route, and
// the next checks that the effect preview is back. A final Escape closes the one dialog.
TEST(MainDialogModes, LeavingTheViewer) {
    // Every way out of the viewer back to the effect preview, one after the other in one dialog, which stays open.
    struct Route {
        const char* name;
        DialogStep leave;
    };
    // Cell 3 holds a texture and cell 100 holds none in the default harness. GridPoint(-5, 10)
    // lies just outside the grid's left edge.
    const Route routes[] = {
        {"Enter", [](MainDialogSession& s) { testing::Key(s, IDOK); }},
        {"left click on a texture", [](MainDialogSession& s) { Click(s, CellPoint(3)); }},
        {"left click between the grid and the frame", [](MainDialogSession& s) { Click(s, GridPoint(-5, 10)); }},
        {"left click on an empty cell", [](MainDialogSession& s) { Click(s, CellPoint(100)); }},
        {"preset pick", [](MainDialogSession& s) { testing::PickPreset(s, 0); }},
        {"value change", [](MainDialogSession& s) { testing::SendCommand(s, 2000); }},
        {"reset", [](MainDialogSession& s) { testing::SendCommand(s, 265); }},
    };
    MainDialogHarness h;
    std::vector<DialogStep> steps;
    for (const Route& route : routes) {
        // The lambdas capture route by reference into routes, an array that lives until the test
        // returns, so it outlives h.Run.
        steps.push_back([&route](MainDialogSession& s) {
            SCOPED_TRACE(route.name);
            testing::SendCommand(s, 2006);
            ExpectShown(s, DialogMode::Viewer);
            route.leave(s);
        });
        steps.push_back([&route](MainDialogSession& s) {
            SCOPED_TRACE(route.name);
            ExpectShown(s, DialogMode::Effect);
        });
    }
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
}

TEST(MainDialogModes, LeftClickPicksIntoTheViewersTarget) {
    // The harness is built with six textures, so display index 4 exists.
    MainDialogHarness h(6);
    uint32_t surfaceBefore = 0, surfaceAfter = 0, patternAfter = 0, patternBefore = 0;
    std::string caption;
    h.Run({[&](MainDialogSession& s) {
               surfaceBefore = h.surfaceSlot->textureId();
               patternBefore = h.backgroundSlot->textureId();
               testing::SendCommand(s, 2008);  // the viewer for the background pattern
           },
           [&](MainDialogSession& s) { Click(s, CellPoint(4)); },
           [&](MainDialogSession& s) {
               // Both slots are read after the click. Only the background slot may change, to the
               // texture at display index 4, and the selector's caption, the pattern id control
               // and the rendered parameters must all match it.
               patternAfter = h.backgroundSlot->textureId();
               surfaceAfter = h.surfaceSlot->textureId();
               caption = static_cast<SkinButton*>(s.context.controls[kMainPatternSelector])->caption;
               EXPECT_EQ(uint32_t(testing::ControlValue(s, kMainPatternId)), patternAfter);
               EXPECT_EQ(uint32_t(testing::Unpacked(h.store)[kPatternId]), patternAfter);  // rendered
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    const TextureImage* picked = h.library->displayed(4);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(patternAfter, picked->id());
    EXPECT_NE(patternAfter, patternBefore);
    EXPECT_EQ(surfaceAfter, surfaceBefore);
    EXPECT_EQ(caption, std::string(picked->header.name));
}

// Picking preset 4 in the viewer applies it and closes the viewer. Picking preset 1 in the editor
// changes nothing, so the radius read in the editor still equals Foil's.
TEST(MainDialogModes, ThePresetListInTheViewerAndTheEditor) {
    MainDialogHarness h;
    EffectParams inViewer, inEditor;
    h.Run({[](MainDialogSession& s) { testing::SendCommand(s, 2006); },
           [&](MainDialogSession& s) {
               testing::PickPreset(s, 4);  // Foil: applied, and the viewer closes
               ExpectShown(s, DialogMode::Effect);
               inViewer = testing::Unpacked(h.store);
           },
           IntoEditor(3)[0], IntoEditor(3)[1],
           [&](MainDialogSession& s) {
               ExpectShown(s, DialogMode::Editor);
               testing::PickPreset(s, 1);  // ignored in the editor
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Editor);
               inEditor = testing::Unpacked(h.store);
               testing::Key(s, IDCANCEL);  // back to the viewer
               ExpectShown(s, DialogMode::Viewer);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    // The expected values come from the factory preset loaded by name, so no numbers are copied
    // into the test.
    EffectParams foil;
    ASSERT_TRUE(LoadFactoryPresetParams("Foil", foil));
    EXPECT_EQ(inViewer[kRadius], foil[kRadius]);
    EXPECT_EQ(inViewer[kRefraction], foil[kRefraction]);
    EXPECT_EQ(inEditor[kRadius], foil[kRadius]);
}

// A right-click on display cell 2 puts that texture's name in the name box, a 600 by 600 image in
// the panel, the texture in the viewer slot, and sets texturePicture. Command 221 returns to the
// viewer, empties the slot and restores the harness's image width. Enter then leaves the viewer
// and clears texturePicture.
TEST(MainDialogModes, RightClickOnATextureOpensTheEditor) {
    MainDialogHarness h;
    std::string name;
    int cols = 0, rows = 0, savedCols = 0;
    h.Run({IntoEditor(2)[0], IntoEditor(2)[1],
           [&](MainDialogSession& s) {
               ExpectShown(s, DialogMode::Editor);
               char text[64] = {};
               GetDlgItemTextA(s.window, kTextureNameItem, text, sizeof text);
               name = text;
               cols = s.panel()->imageCols();
               rows = s.panel()->imageRows();
               // The viewer slot and the library are compared by pointer, so the editor must hold
               // the same texture object as display index 2.
               EXPECT_EQ(h.viewerSlot->texture, h.library->displayed(2));
               EXPECT_TRUE(h.engine->setupState().texturePicture);
               testing::SendCommand(s, 221);
               ExpectShown(s, DialogMode::Viewer);
               savedCols = s.panel()->imageCols();
               EXPECT_EQ(h.viewerSlot->texture, nullptr);
               testing::Key(s, IDOK);  // leaves the viewer: the effect is drawn again
               ExpectShown(s, DialogMode::Effect);
               EXPECT_FALSE(h.engine->setupState().texturePicture);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    EXPECT_EQ(name, h.TextureName(h.library->displayOrder(2)));
    EXPECT_EQ(cols, 600);
    EXPECT_EQ(rows, 600);
    EXPECT_EQ(savedCols, MainDialogHarness::kImageWidth);
}

// The cases are a cell whose texture has id 0, a cell past the loaded textures, and a point
// outside the grid. After each right-click the next step checks that the dialog is still in the
// viewer, which is opened only once for all three.
TEST(MainDialogModes, RightClicksThatDoNotOpenTheEditor) {
    struct Case {
        const char* name;
        POINT at;
    };
    const Case cases[] = {
        {"the placeholder (id 0)", CellPoint(0)},
        {"an empty cell", CellPoint(60)},
        {"outside the grid", GridPoint(560, 10)},
    };
    MainDialogHarness h;
    std::vector<DialogStep> steps = {[](MainDialogSession& s) { testing::SendCommand(s, 2006); }};
    for (const Case& k : cases) {
        steps.push_back([&k](MainDialogSession& s) { RightClick(s, k.at); });
        steps.push_back([&k](MainDialogSession& s) {
            SCOPED_TRACE(k.name);
            ExpectShown(s, DialogMode::Viewer);
        });
    }
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
}

// Each route right-clicks cell 3 from the viewer, checks the editor, goes back and checks the
// viewer, so five round trips run in one dialog. The button routes click at each button's middle,
// its corner plus half its size.
TEST(MainDialogModes, WaysBackFromTheEditor) {
    struct Route {
        const char* name;
        DialogStep back;
    };
    const Route routes[] = {
        {"Back button", [](MainDialogSession& s) { ClickButton(s, 719 + 16, 108 + 5); }},
        {"221", [](MainDialogSession& s) { testing::SendCommand(s, 221); }},
        {"Escape", [](MainDialogSession& s) { testing::Key(s, IDCANCEL); }},
        {"Previous Page", [](MainDialogSession& s) { testing::SendCommand(s, 224); }},
        {"Next Page button", [](MainDialogSession& s) { ClickButton(s, 304 + 7, 5 + 7); }},
    };
    MainDialogHarness h;
    std::vector<DialogStep> steps = {[](MainDialogSession& s) { testing::SendCommand(s, 2006); }};
    for (const Route& route : routes) {
        steps.push_back([](MainDialogSession& s) { RightClick(s, CellPoint(3)); });
        steps.push_back([&route](MainDialogSession& s) {
            SCOPED_TRACE(route.name);
            ExpectShown(s, DialogMode::Editor);
            route.back(s);
        });
        steps.push_back([&route](MainDialogSession& s) {
            SCOPED_TRACE(route.name);
            ExpectShown(s, DialogMode::Viewer);
        });
    }
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    // -128 is the result of a cancelled dialog, as the Cancel button also gives in
    // ApplyAndCancelButtons. 0 means applied.
    EXPECT_EQ(h.Run(steps), -128);
    EXPECT_FALSE(h.leftOpen);
}

// For each Press the steps in `into` run first and then the key. The key step records whether the
// session closed and, if it did not, checks the mode. Only the last press may close the dialog.
TEST(MainDialogModes, EnterAndEscapeInEachMode) {
    // Each case is one dialog: keys pressed in the modes the steps lead to, the last of them closing the dialog.
    struct Press {
        std::vector<DialogStep> into;  // from the effect preview
        int key;
        DialogMode after;  // for a key that leaves the dialog open
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int16_t result;
    };
    const std::vector<DialogStep> none;
    const std::vector<DialogStep> viewer = {[](MainDialogSession& s) { testing::SendCommand(s, 2006); }};
    // The last case's second press reuses only editor[1], the right-click, because the Escape
    // before it has already left the dialog in the viewer.
    const std::vector<DialogStep> editor = IntoEditor(2);
    const Case cases[] = {
        {"Enter in the effect preview", {{none, IDOK, DialogMode::Effect}}, 0},
        {"Escape in the effect preview", {{none, IDCANCEL, DialogMode::Effect}}, -128},
        {"Enter in the viewer renders, Escape there cancels",
         {{viewer, IDOK, DialogMode::Effect}, {viewer, IDCANCEL, DialogMode::Effect}}, -128},
        {"Escape in the editor goes back to the viewer, Enter there applies",
         {{editor, IDCANCEL, DialogMode::Viewer}, {{editor[1]}, IDOK, DialogMode::Effect}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MainDialogHarness h;
        std::vector<DialogStep> steps;
        std::vector<bool> closed;
        for (const Press& press : k.presses) {
            steps.insert(steps.end(), press.into.begin(), press.into.end());
            // The lambda captures press by reference into k.presses, and closed as well, and both
            // stay alive until h.Run below returns.
            steps.push_back([&closed, &press](MainDialogSession& s) {
                testing::Key(s, press.key);
                closed.push_back(s.closed);
                if (!s.closed) {
                    EXPECT_EQ(CurrentDialogMode(), press.after);
                }
            });
        }
        const int16_t result = h.Run(steps);
        ASSERT_EQ(closed.size(), k.presses.size());
        for (size_t i = 0; i + 1 < closed.size(); ++i) EXPECT_FALSE(closed[i]) << "press " << i;
        EXPECT_TRUE(closed.back());
        EXPECT_FALSE(h.leftOpen);
        EXPECT_EQ(result, k.result);
        // The mode is read after the dialog has closed, so it outlives the session and must be
        // left at Effect.
        EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);  // every dialog ends in the effect preview
    }
}

// A click at the Apply button's middle (817, 612) ends the dialog with 0, and one at Cancel's
// (866, 612) with -128. Each case needs a new harness because the click closes the dialog.
TEST(MainDialogModes, ApplyAndCancelButtons) {
    struct Case {
        POINT button;
        int16_t result;
    } cases[] = {{{799 + 18, 594 + 18}, 0}, {{847 + 19, 594 + 18}, -128}};
    for (const Case& k : cases) {
        MainDialogHarness h;
        const int16_t result = h.Run({[&](MainDialogSession& s) { Click(s, k.button); }});
        EXPECT_EQ(result, k.result);
        EXPECT_FALSE(h.leftOpen);
    }
}

// The result is (y offset << 16) + x offset from the grid's corner (18, 28), each offset from 1 to
// 555 on its axis, and 0 means outside. The corner itself counts as outside. In the last case x =
// 18 + 1024 + 40 = 1082, whose low ten bits give 58, and 58 - 18 = 40.
TEST(MainDialogModes, GridPositions) {
    struct Case {
        int x, y;  // relative to the panel's corner
        int expected;
    } cases[] = {
        {18, 28, 0},  // the grid's very corner counts as outside
        {19, 28, 1},
        {18, 29, 1 << 16},
        {18 + 555, 28 + 555, (555 << 16) + 555},
        {18 + 556, 28 + 10, 0},
        {18 + 10, 28 + 556, 0},
        {17, 40, 0},
        {40, 27, 0},
        {18 + 40, -5, 0},
        {18 + 0x400 + 40, 28 + 40, (40 << 16) + 40},  // x is read from the low ten bits
    };
    // Each case packs y into the high word and x into the low word of the LPARAM. A negative y
    // such as -5 becomes 0xFFFB through the uint16_t cast.
    for (const Case& k : cases)
        EXPECT_EQ(GridPosition(LPARAM(uint32_t(uint16_t(k.y)) << 16 | uint16_t(k.x))), k.expected)
            << k.x << ", " << k.y;
}

// The warning flag is process-wide, so the test saves it, clears it and restores it at the end.
// With one texture the first dialog shows one Warning and the second none, since the flag is then
// set. With two textures no warning appears even after the flag is cleared.
TEST(MainDialogModes, DatabaseWarningOncePerModuleLoad) {
    const bool shownBefore = MainDialogProcessState().databaseWarningShown;
    MainDialogProcessState().databaseWarningShown = false;
    for (int run = 0; run < 2; ++run) {
        MainDialogHarness small(1);  // one texture: three entries
        small.Run({[](MainDialogSession& s) { testing::Key(s, IDCANCEL); }});
        int warnings = 0;
        for (const testing::ShownMessage& m : small.messages.shown) {
            if (m.caption != "Warning") continue;
            ++warnings;
            // The text is the fixed line, the harness folder's path, a backslash and two newlines.
            EXPECT_EQ(m.text, "Patterns Database not found.\n" + small.folder.path() + "\\\n\n");
            EXPECT_EQ(m.icon, MessageIcon::Warning);
        }
        EXPECT_EQ(warnings, run == 0 ? 1 : 0) << "run " << run;
    }
    MainDialogProcessState().databaseWarningShown = false;
    MainDialogHarness enough(2);  // four entries
    enough.Run({[](MainDialogSession& s) { testing::Key(s, IDCANCEL); }});
    for (const testing::ShownMessage& m : enough.messages.shown) EXPECT_NE(m.caption, "Warning");
    MainDialogProcessState().databaseWarningShown = shownBefore;
}

}  // namespace
}  // namespace velquor
