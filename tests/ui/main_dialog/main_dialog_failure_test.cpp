// A handler of the main dialog that fails: the dialog ends as a failed render would, the user is told once, and the
// device contexts and windows the failed call held are given back (the process's GDI and USER counts stay flat).
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "tools/test_host/process_resources.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/skin/skin_control.h"

namespace velquor {
namespace {

using testing::MainDialogHarness;

enum class Failing { Paint, Mouse };

// A control over the whole dialog that fails where it is told to.
class FailingControl : public SkinControl {
public:
    FailingControl(SkinContext* context, Failing where) : SkinControl(context, nullptr), where_(where) {}
    int HandleMouse(HWND, UINT, WPARAM, LPARAM) override {
        if (where_ == Failing::Mouse) throw std::runtime_error("a control failed");
        return 0;
    }
    void Paint(HDC) override {
        if (where_ == Failing::Paint) throw std::runtime_error("a control failed");
    }

private:
    Failing where_;
};

// Runs the dialog until the failure; `heldDc` is the DC the skin still lends its controls right after it (none: the
// failed paint cycle or mouse dispatch gave back its window DC).
int16_t RunFailing(MainDialogHarness& h, Failing where, HDC& heldDc) {
    return h.Run({[where, &heldDc](MainDialogSession& s) {
        new FailingControl(&s.context, where);  // the skin owns it from here
        if (where == Failing::Paint) {
            InvalidateRect(s.window, nullptr, FALSE);
            UpdateWindow(s.window);  // the paint runs now, inside this call
        } else {
            SendMessageA(s.window, WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
        }
        heldDc = s.context.paintDc;
    }});
}

TEST(MainDialogFailure, AFailingHandlerEndsTheDialogAndGivesBackItsDcs) {
    for (Failing where : {Failing::Paint, Failing::Mouse}) {
        SCOPED_TRACE(where == Failing::Paint ? "paint" : "mouse");
        {
            MainDialogHarness warmUp;  // the first dialog fills the process-wide caches (fonts, art, cursors)
            HDC heldDc = nullptr;
            RunFailing(warmUp, where, heldDc);
        }
        const testhost::ProcessResources before = testhost::MeasureProcess();
        for (int run = 0; run < 6; ++run) {
            MainDialogHarness h;
            HDC heldDc = reinterpret_cast<HDC>(1);
            EXPECT_EQ(RunFailing(h, where, heldDc), -108);
            EXPECT_EQ(heldDc, nullptr);
            EXPECT_FALSE(h.leftOpen);
            EXPECT_EQ(h.messages.shown.size(), 1u);
            if (!h.messages.shown.empty())
                EXPECT_NE(h.messages.shown[0].text.find("a control failed"), std::string::npos)
                    << h.messages.shown[0].text;
        }
        const testhost::ProcessResources after = testhost::MeasureProcess();
        EXPECT_EQ(after.gdiObjects, before.gdiObjects) << testhost::DescribeGrowthByType(before, after);
        EXPECT_EQ(after.userObjects, before.userObjects);
    }
}

}  // namespace
}  // namespace velquor
