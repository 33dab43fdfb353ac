// Push buttons, check boxes, value holders and the link label driven by real mouse messages.
#include <gtest/gtest.h>

#include "tests/ui/skin_test_window.h"
#include "ui/skin/link_label.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/state_button.h"
#include "ui/skin/text_offset.h"

namespace velquor {
namespace {

using testing::At;
using testing::SkinTestWindow;

// The undo button's origin; with zero right and bottom in the rectangle given to the constructor,
// the size comes from the 25 x 17 picture, as the checks on buttonRect below show.
constexpr int kBx = 100, kBy = 100;  // the 25 x 17 undo picture at (100, 100)

// Builds a push button that posts 191 on a click, with no caption and no caption offset; pressedId
// lets a caller pick the pressed picture, though every test here keeps the default.
SkinButton* MakeButton(SkinTestWindow& w, uint32_t pressedId = kSkinUndo) {
    return new SkinButton(&w.context, RECT{kBx, kBy, 0, 0}, kSkinUndo, pressedId, 191, "Undo Last Operation", nullptr,
                          nullptr);
}

// A press is recorded but not consumed and posts nothing; only a release over a pressed button
// consumes the message, posts the code and clears the press, so a second release finds nothing to
// do.
TEST(SkinButton, ClickPostsItsCodeOnRelease) {
    SkinTestWindow w;
    SkinButton* b = MakeButton(w);
    // The pressed look is drawn one pixel right and down, so the rectangle is widened by that
    // offset: right = 100 + 25 + 1 = 126, bottom = 100 + 17 + 1 = 118.
    EXPECT_EQ(b->pressOffset, 1);
    EXPECT_EQ(b->buttonRect.right, kBx + 25 + 1);
    EXPECT_EQ(b->buttonRect.bottom, kBy + 17 + 1);
    EXPECT_EQ(b->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kBx + 10, kBy + 8)), 0);  // not consumed
    EXPECT_EQ(b->pressed, 1);
    EXPECT_TRUE(w.TakeCommands().empty());
    EXPECT_EQ(b->HandleMouse(w.window, WM_LBUTTONUP, 0, At(kBx + 10, kBy + 8)), 1);
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 191);
    EXPECT_EQ(b->pressed, 0);
    EXPECT_EQ(b->HandleMouse(w.window, WM_LBUTTONUP, 0, At(kBx + 10, kBy + 8)), 0);  // a release alone: nothing
    EXPECT_TRUE(w.TakeCommands().empty());
}

// The hit test is strict on all four sides: points on the left and top edges miss, right and
// bottom are already outside, and (101, 101) is the first point that presses.
TEST(SkinButton, EdgesOfTheRectangleDoNotCount) {
    SkinTestWindow w;
    SkinButton* b = MakeButton(w);
    const LPARAM outside[] = {At(kBx, kBy + 8), At(kBx + 10, kBy), At(b->buttonRect.right, kBy + 8),
                              At(kBx + 10, b->buttonRect.bottom)};
    for (LPARAM p : outside) {
        b->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, p);
        EXPECT_EQ(b->pressed, 0);
    }
    b->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kBx + 1, kBy + 1));
    EXPECT_EQ(b->pressed, 1);
}

// Moving out clears the press at once and coming back does not restore it, so the release that
// follows is neither consumed nor posts the code.
TEST(SkinButton, LeavingWhilePressedCancelsTheClick) {
    SkinTestWindow w;
    SkinButton* b = MakeButton(w);
    b->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kBx + 10, kBy + 8));
    b->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kBx + 60, kBy + 8));
    EXPECT_EQ(b->pressed, 0);
    b->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kBx + 10, kBy + 8));
    EXPECT_EQ(b->HandleMouse(w.window, WM_LBUTTONUP, 0, At(kBx + 10, kBy + 8)), 0);
    EXPECT_TRUE(w.TakeCommands().empty());
}

// The same picture pixel is found on screen in place, then one pixel right and down while pressed,
// then in place again after the release.
TEST(SkinButton, PressedLookShiftsTheImageByOnePixel) {
    SkinTestWindow w;
    SkinButton* b = MakeButton(w);
    b->Redraw();
    const HDC image = b->normalImage->dc;
    // A dark pixel of the sign in the picture.
    int ix = -1, iy = -1;
    // The outer condition ends the row loop once the inner break has found a pixel; the search
    // stays two pixels inside the 25 x 17 picture.
    for (int y = 2; y < 15 && ix < 0; ++y)
        for (int x = 2; x < 23; ++x)
            if (GetRValue(GetPixel(image, x, y)) < 100) {
                ix = x, iy = y;
                break;
            }
    ASSERT_GE(ix, 0);
    EXPECT_EQ(w.Screen(kBx + ix, kBy + iy), GetPixel(image, ix, iy));
    b->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kBx + 10, kBy + 8));
    EXPECT_EQ(w.Screen(kBx + ix + 1, kBy + iy + 1), GetPixel(image, ix, iy));
    b->HandleMouse(w.window, WM_LBUTTONUP, 0, At(kBx + 10, kBy + 8));
    EXPECT_EQ(w.Screen(kBx + ix, kBy + iy), GetPixel(image, ix, iy));
}

// With image id 0 the given rectangle is kept as it is, with no press offset added, so the button
// only marks a zone: hovering sets statusPart to 1 and a click is consumed, but its code 0 posts
// no command.
TEST(SkinButton, ImagelessButtonIsAHelpZoneAndCaptionsAreDrawn) {
    SkinTestWindow w;
    SkinButton* zone = new SkinButton(&w.context, RECT{5, 425, 35, 440}, 0, 0, 0, "Performance Meter", nullptr, nullptr);
    EXPECT_EQ(zone->buttonRect.right, 35);
    zone->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(20, 430));
    EXPECT_EQ(zone->statusPart, 1);
    zone->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 430));
    EXPECT_EQ(zone->HandleMouse(w.window, WM_LBUTTONUP, 0, At(20, 430)), 1);
    EXPECT_TRUE(w.TakeCommands().empty());  // code 0 posts nothing

    // The caption box is placed from the button's left-top corner by the first two fields and
    // sized by the last two: left 300 - 2 = 298, top 200 + 48 = 248, right 298 + 78 = 376, bottom
    // 248 + 13 = 261.
    const CaptionOffset offset = {-2, 48, 78, 13};
    SkinButton* selector =
        new SkinButton(&w.context, RECT{300, 200, 344, 244}, 0x802C842Cu, 0x802C842Cu, 2006, "Texture Selector",
                       "Pink Stone", &offset);
    EXPECT_EQ(selector->captionBox.left, 298);
    EXPECT_EQ(selector->captionBox.top, 248);
    EXPECT_EQ(selector->captionBox.right, 376);
    EXPECT_EQ(selector->captionBox.bottom, 261);
    EXPECT_EQ(selector->GetValue(), 0);
    selector->Redraw();
    // Dark pixels inside the caption box show that Redraw drew the caption text and not only the
    // picture.
    int ink = 0;
    for (int y = 248; y < 261; ++y)
        for (int x = 298; x < 376; ++x) ink += GetRValue(w.Screen(x, y)) < 100;
    EXPECT_GT(ink, 10);
}

// ---- check boxes and value holders ----

StateButton* MakeCheckBox(SkinTestWindow& w) {
    // Here the RECT holds left, top, width and height: 60 x 13 is the area erased when hidden, and
    // the strip is cut into 13-pixel cells, one per state.
    return new StateButton(&w.context, RECT{200, 200, 60, 13}, kSkinCheckStrip, PackTextOffset(21, 0), "Preview", 0,
                           -3, "Preview", 2300, 0);
}

// States 0 and 2 are off and on, 1 and 3 the pressed looks between them: the left button walks 0,
// 1, 2, 3, 0 and the right one the other way, 0, 3, 2, 1, 0; each release notifies with 2300, no
// press does, and a release with no press before it is not consumed.
TEST(SkinCheckBox, EitherButtonTogglesThroughThePressedStates) {
    SkinTestWindow w;
    StateButton* box = MakeCheckBox(w);
    const LPARAM in = At(206, 206);
    struct Step {
        UINT message;
        int state;
        int consumed;
        bool notifies;
    } steps[] = {
        {WM_LBUTTONDOWN, 1, 1, false}, {WM_LBUTTONUP, 2, 1, true},  {WM_LBUTTONDOWN, 3, 1, false},
        {WM_LBUTTONUP, 0, 1, true},    {WM_RBUTTONDOWN, 3, 1, false}, {WM_RBUTTONUP, 2, 1, true},
        {WM_RBUTTONDOWN, 1, 1, false}, {WM_RBUTTONUP, 0, 1, true},  {WM_LBUTTONUP, 0, 0, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(box->HandleMouse(w.window, s.message, 0, in), s.consumed) << s.message;
        EXPECT_EQ(box->state, s.state) << s.message;
        auto commands = w.TakeCommands();
        EXPECT_EQ(commands.size(), s.notifies ? 1u : 0u);
        if (s.notifies) {
            EXPECT_EQ(commands[0].code, 2300);
        }
    }
}

// Leaving between press and release lands on the state the release would have given, on after a
// press from off and off after a press from on, yet posts nothing.
TEST(SkinCheckBox, LeavingBetweenPressAndReleaseSettlesWithoutNotifying) {
    SkinTestWindow w;
    StateButton* box = MakeCheckBox(w);
    box->HandleMouse(w.window, WM_RBUTTONDOWN, 0, At(206, 206));  // off -> 3
    box->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(300, 300));
    EXPECT_EQ(box->state, 2);  // on
    box->HandleMouse(w.window, WM_RBUTTONDOWN, 0, At(206, 206));  // on -> 1
    box->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(300, 300));
    EXPECT_EQ(box->state, 0);  // off
    EXPECT_TRUE(w.TakeCommands().empty());
}

// SetValue keeps the state within 0 to 3, and Redraw copies the state's 13 x 13 cell, starting at
// state * 13 in the strip, onto the box; every third pixel is compared.
TEST(SkinCheckBox, SetValueClampsAndPaintShowsTheStatesCell) {
    SkinTestWindow w;
    StateButton* box = MakeCheckBox(w);
    box->SetValue(5);
    EXPECT_EQ(box->GetValue(), 3);
    box->SetValue(-1);
    EXPECT_EQ(box->GetValue(), 0);
    for (int state = 0; state < 4; ++state) {
        box->SetValue(state);
        box->Redraw();
        for (int y = 0; y < 13; y += 3)
            for (int x = 0; x < 13; x += 3)
                ASSERT_EQ(w.Screen(200 + x, 200 + y), GetPixel(box->strip.dc, state * 13 + x, y)) << state;
    }
    // (250, 205) lies in the text part past the box and (203, 203) inside the box, so both parts
    // must show the background again.
    box->Show(false);  // hidden: the outer rectangle (60 x 13) is erased
    EXPECT_EQ(w.Screen(250, 205), w.Background(250, 205));
    EXPECT_EQ(w.Screen(203, 203), w.Background(203, 203));
}

// With kStateButtonHolder the object stores any int unchanged, negatives and a value with the top
// bit set included, and ignores the mouse: the press is not consumed and the value stays.
TEST(SkinValueHolder, KeepsAnyValueAndTakesNoInput) {
    SkinTestWindow w;
    StateButton* holder =
        new StateButton(&w.context, RECT{0, 0, 0, 0}, 0, 0, nullptr, 0, 0, nullptr, 0, kStateButtonHolder);
    for (int v : {0, -1, 123456789, int(0x80000001u)}) {
        holder->SetValue(v);
        EXPECT_EQ(holder->GetValue(), v);
    }
    EXPECT_EQ(holder->HandleMouse(w.window, WM_LBUTTONDOWN, 0, At(0, 0)), 0);
    EXPECT_EQ(holder->GetValue(), int(0x80000001u));
}

// ---- link label ----

TEST(SkinLinkLabel, HitOnlyAfterPaintThenHandCursorAndClick) {
    SkinTestWindow w;
    LinkLabel* link = new LinkLabel(&w.context, POINT{300, 300}, "www.corvendale.example", 1029, "Visit");
    EXPECT_EQ(link->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(300, 300)), 0);  // not painted yet: empty
    EXPECT_EQ(link->HandleMouse(w.window, WM_LBUTTONDOWN, 0, At(300, 300)), 0);
    // Redraw measures the drawn text and sets hitRect from it, more than 50 pixels wide and 5 tall
    // here.
    link->Redraw();
    EXPECT_GT(link->hitRect.right, 300 + 50);
    EXPECT_GT(link->hitRect.bottom, 300 + 5);
    // Counts pixels in the hit rectangle that pass the blue test, or the violet test when purple
    // is set.
    auto countInk = [&](bool purple) {
        int n = 0;
        for (int y = link->hitRect.top; y < link->hitRect.bottom; ++y)
            for (int x = link->hitRect.left; x < link->hitRect.right; ++x) {
                const COLORREF c = w.Screen(x, y);
                const bool blue = GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
                const bool violet = GetRValue(c) > 90 && GetBValue(c) > 90 && GetGValue(c) < 60;
                n += purple ? violet : blue;
            }
        return n;
    };
    EXPECT_GT(countInk(false), 10);

    // A move over the text is consumed, sets statusPart and puts up the cursor that SkinHandCursor
    // returns.
    EXPECT_EQ(link->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(310, 305)), 1);  // consumed
    EXPECT_EQ(link->statusPart, 1);
    EXPECT_EQ(GetCursor(), SkinHandCursor());
    EXPECT_NE(SkinHandCursor(), nullptr);
    // The press itself, not a release, marks the link visited and posts its code 1029 at once.
    EXPECT_EQ(link->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(310, 305)), 1);
    EXPECT_EQ(link->visited, 1);
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 1029);
    w.Mark(link->hitRect, RGB(255, 255, 255));  // the dialog's paint cycle lays the background first
    link->Redraw();
    // Redrawn after the visit, the text shows violet only, with no blue left.
    EXPECT_GT(countInk(true), 10);
    EXPECT_EQ(countInk(false), 0);
    // A move off the text is not consumed and clears statusPart again.
    EXPECT_EQ(link->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(100, 100)), 0);
    EXPECT_EQ(link->statusPart, 0);
}

// PreDispatch offers each move to the skin's controls: the move over the link is consumed there
// and produces no command, while the move at (300, 300), off the link, goes on and ends in one
// command, 2004.
TEST(SkinLinkLabel, ConsumedMovesDoNotReachThePreviewPanel) {
    ParamStore store;
    testing::SkinTestWindow w(&store);
    LinkLabel* link = new LinkLabel(&w.context, POINT{400, 420}, "www.corvendale.example", 1029, "Visit");
    PreviewPanel* panel = new PreviewPanel(&w.context, RECT{10, 10, 210, 210}, RECT{}, 2001);
    panel->enabled = 1;
    link->Redraw();
    w.context.paintDc = nullptr;
    w.skin.PreDispatch(w.window, WM_MOUSEMOVE, 0, At(405, 425));
    EXPECT_TRUE(w.TakeCommands().empty());
    w.skin.PreDispatch(w.window, WM_MOUSEMOVE, 0, At(300, 300));
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 2004);
}

}  // namespace
}  // namespace velquor
