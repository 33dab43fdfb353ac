// The skin's fonts for many screen scales at once: a window's fonts stay valid while it is open, however many other
// scales the process meets (a dialog dragged over many screens, dialogs open on screens of different scales).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/ui/skin_test_window.h"
#include "ui/skin/skin_resources.h"

namespace velquor {
namespace {

using testing::SkinTestWindow;

TEST(SkinFontCache, AnOpenWindowsFontsOutliveAnyNumberOfOtherScales) {
    // Ten scales beside 96, more than the cache keeps for windows that are gone; each font has its own height.
    const int dpis[] = {108, 120, 132, 144, 156, 168, 180, 192, 216, 240};
    std::vector<std::unique_ptr<SkinTestWindow>> windows;
    std::vector<HFONT> fonts;
    for (int dpi : dpis) {
        windows.emplace_back(new SkinTestWindow);
        windows.back()->skin.Rescale(dpi);
        fonts.push_back(SkinNormalFont(ScreenScale(dpi)));
    }
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (size_t i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(dpis[i]);
        const ScreenScale scale(dpis[i]);
        EXPECT_EQ(SkinNormalFont(scale), fonts[i]);  // the same font, not one made again
        LOGFONTA font = {};
        ASSERT_EQ(GetObjectA(fonts[i], sizeof font, &font), int(sizeof font));
        EXPECT_EQ(std::abs(font.lfHeight), scale.Px(13));
        // It still draws: text measured in it has the scale's height.
        HGDIOBJ previous = SelectObject(dc, fonts[i]);
        ASSERT_NE(previous, nullptr);
        SIZE size = {};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, "Radius", 6, &size));
        EXPECT_GT(size.cx, 0);
        EXPECT_NEAR(size.cy, scale.Px(13), 2);
        SelectObject(dc, previous);
    }
    DeleteDC(dc);
}

}  // namespace
}  // namespace velquor
