// The main dialog at another screen scale, as a move to a screen of another DPI makes it (WM_DPICHANGED): the client
// area, every control's rectangle and the child windows scaled with the one rounding rule, the pointer mapped back
// to the controls, the settings and the history kept, and the way back to 96 DPI giving the 96-DPI layout again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/screen_scale.h"
#include "engine/param_table.h"
#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "tests/ui/scaled_window_probe.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/window_dpi.h"

namespace velquor {
namespace {

using testing::MainDialogHarness;

struct Layout {
    SIZE client = {};
    std::vector<RECT> controls;
    std::vector<int> states;
    RECT presetList = {};
    int dpi = 0;
};

Layout Measure(MainDialogSession& s) {
    Layout out;
    RECT client = {};
    GetClientRect(s.window, &client);
    out.client = SIZE{client.right, client.bottom};
    for (int i = 0;; ++i) {
        RECT r = {};
        const LRESULT state = SendMessageW(s.window, ControlBoundsMessage(), WPARAM(i), reinterpret_cast<LPARAM>(&r));
        if (state == 0) break;
        out.controls.push_back(r);
        out.states.push_back(int(state));
    }
    out.presetList = testing::ItemRect(s, kPresetListItem);
    out.dpi = int(SendMessageW(s.window, DialogDpiMessage(), 0, 0));
    return out;
}

void MoveToDpi(MainDialogSession& s, int dpi) {
    RECT window = {};
    GetWindowRect(s.window, &window);
    SendMessageW(s.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
}

RECT Scaled(const ScreenScale& scale, const RECT& r) {
    return RECT{scale.Px(r.left), scale.Px(r.top), scale.Px(r.right), scale.Px(r.bottom)};
}

TEST(MainDialogScale, AMoveToAnotherScaleScalesEveryRectangleAndKeepsTheSession) {
    MainDialogHarness h;
    Layout at96, at144, at192, back;
    int radiusBefore = 0, radiusAfterUndo = 0, historyTop = 0;
    int panelWidth = 0, checkAfterClick = -1, checkBefore = -1;
    int toggledBeforeUndo = -1, toggledAfterUndo = -1;
    h.Run({[&](MainDialogSession& s) {
               at96 = Measure(s);
               MoveToDpi(s, 144);
               at144 = Measure(s);
               if (PreviewPanel* panel = s.panel()) panelWidth = panel->bmpWidth;
           },
           [&](MainDialogSession& s) {
               // A click in the middle of the fine-cutoff check box at its scaled place toggles it.
               checkBefore = testing::ControlValue(s, kFineCutoff);
               const RECT box = at144.controls[kFineCutoff];
               const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
               testing::Mouse(s, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
               testing::Mouse(s, WM_LBUTTONUP, x, y);
               checkAfterClick = testing::ControlValue(s, kFineCutoff);
           },
           [&](MainDialogSession& s) {
               testing::SetControl(s, kRadius, 37);
               testing::SendCommand(s, 2000);  // a change the history keeps
               radiusBefore = testing::ControlValue(s, kRadius);
               MoveToDpi(s, 192);
               at192 = Measure(s);
           },
           [&](MainDialogSession& s) {
               toggledBeforeUndo = testing::ControlValue(s, kFineCutoff);
               testing::SendCommand(s, 191);  // undo: the history survived both moves
               radiusAfterUndo = testing::ControlValue(s, kRadius);
               toggledAfterUndo = testing::ControlValue(s, kFineCutoff);
               historyTop = h.engine->historyTop;
               MoveToDpi(s, 96);
               back = Measure(s);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);

    EXPECT_EQ(at96.dpi, 96);
    EXPECT_EQ(at96.client.cx, kMainClientWidth);
    EXPECT_EQ(at96.client.cy, kMainClientHeight);
    ASSERT_GE(at96.controls.size(), size_t(kMainControlCount)) << "the main dialog's controls";
    for (const Layout* scaled : {&at144, &at192}) {
        const ScreenScale scale(scaled->dpi);
        SCOPED_TRACE(scaled->dpi);
        EXPECT_EQ(scaled->client.cx, scale.Px(kMainClientWidth));
        EXPECT_EQ(scaled->client.cy, scale.Px(kMainClientHeight));
        ASSERT_EQ(scaled->controls.size(), at96.controls.size());
        for (size_t i = 0; i < at96.controls.size(); ++i) {
            const RECT want = Scaled(scale, at96.controls[i]), got = scaled->controls[i];
            if (int(i) == kMainLink) {
                // The link's rectangle is its text's extent, which a font's sizes follow only roughly.
                EXPECT_EQ(got.left, want.left);
                EXPECT_EQ(got.top, want.top);
                EXPECT_NEAR(got.right - got.left, want.right - want.left, (want.right - want.left) / 10);
                continue;
            }
            EXPECT_TRUE(EqualRect(&want, &got)) << "control " << i << ": " << got.left << "," << got.top << "-"
                                                << got.right << "," << got.bottom;
        }
        const RECT list = Scaled(scale, at96.presetList);
        EXPECT_EQ(scaled->presetList.left, list.left);
        EXPECT_EQ(scaled->presetList.top, list.top);
        EXPECT_EQ(scaled->presetList.right, list.right);
    }
    EXPECT_EQ(at144.dpi, 144);
    EXPECT_EQ(at192.dpi, 192);
    EXPECT_EQ(panelWidth, 900);  // 600 x 1.5 device pixels
    EXPECT_EQ(radiusBefore, 37);
    EXPECT_NE(checkAfterClick, checkBefore);
    EXPECT_EQ(toggledBeforeUndo, checkAfterClick);
    EXPECT_EQ(radiusAfterUndo, 20);  // Pink Stone's radius, before the change
    EXPECT_EQ(toggledAfterUndo, checkAfterClick);  // the undo took back the radius only
    EXPECT_GE(historyTop, 2);
    // Back at 96: the layout it had.
    EXPECT_EQ(back.client.cx, kMainClientWidth);
    EXPECT_EQ(back.client.cy, kMainClientHeight);
    ASSERT_EQ(back.controls.size(), at96.controls.size());
    for (size_t i = 0; i < at96.controls.size(); ++i)
        EXPECT_TRUE(EqualRect(&back.controls[i], &at96.controls[i])) << "control " << i;
}

// However the window wandered over screens of other scales, back at 96 DPI it is the dialog opened at 96: every
// control's and child window's rectangle, every child's font and the preset list's field, and the client area's
// pixels as the user sees them (the name box and the list in the 96-DPI font, the link label at its size).
constexpr int kPerformanceMeter = 46;  // the last render's time in milliseconds

TEST(MainDialogScale, EveryWayBackTo96EndsAsTheDialogOpenedThere) {
    const std::vector<std::vector<int>> ways = {{144, 96}, {144, 192, 96}, {192, 144, 96}, {120, 168, 96}, {288, 96}};
    MainDialogHarness h;
    testing::WindowLook opened;
    std::vector<std::string> found(ways.size());
    std::vector<testing::DialogStep> steps;
    steps.push_back([&](MainDialogSession& s) { opened = testing::LookAt(s.window); });
    for (size_t i = 0; i < ways.size(); ++i)
        steps.push_back([&, i](MainDialogSession& s) {
            for (int dpi : ways[i]) {
                testing::MoveToScreenOfDpi(s.window, dpi);
                // Each screen shows the dialog before the next move: there, its 96-DPI layout scaled.
                const testing::WindowLook there = testing::LookAt(s.window);
                if (dpi != 96) found[i] += testing::ScaledDifferences(opened, there, {kMainLink});
            }
            found[i] += testing::Differences(opened, testing::LookAt(s.window), {kPerformanceMeter});
        });
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
    EXPECT_EQ(opened.dpi, 96);
    ASSERT_FALSE(opened.pixels.empty());
    for (size_t i = 0; i < ways.size(); ++i) {
        std::string way;
        for (int dpi : ways[i]) way += " " + std::to_string(dpi);
        EXPECT_EQ(found[i], "") << "after the moves to" << way;
    }
}

}  // namespace
}  // namespace velquor
