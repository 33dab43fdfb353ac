// The about box on screens of other scales: it follows a move to a screen of another DPI as the main dialog does,
// and back at 96 it is the box opened at 96, to the pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/ui/scaled_window_probe.h"
#include "ui/dialogs/about_box.h"
#include "ui/skin/skin_resources.h"

namespace velquor {
namespace {

constexpr int kLinkControl = 0;  // the maker's address, as wide as its text

TEST(AboutBox, FollowsAMoveToEveryScaleAndBack) {
    SetSkinResourceModule(GetModuleHandleA(nullptr));
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    testing::ScaleTrip trip;
    bool shown = false;
    testing::WhenADialogShows([&](HWND box) {
        shown = true;
        trip = testing::TakeOverScales(box, {144, 192, 120, 168, 288}, {kLinkControl});
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    ShowAboutBox(GetModuleHandleA(nullptr), owner);
    DestroyWindow(owner);
    ASSERT_TRUE(shown);
    EXPECT_EQ(trip.opened.dpi, 96);
    EXPECT_GE(trip.opened.controls.size(), 2u);
    EXPECT_EQ(trip.scaled, "");
    EXPECT_EQ(trip.back, "");
}

}  // namespace
}  // namespace velquor
