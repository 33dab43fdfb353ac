// The slider and the light-angle dial driven by real mouse messages.
#include <gtest/gtest.h>

#include "engine/effect_params.h"
#include "tests/ui/skin_test_window.h"
#include "ui/skin/angle_dial.h"
#include "ui/skin/dial_geometry.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_slider.h"
#include "ui/skin/text_offset.h"

namespace velquor {
namespace {

using testing::At;
using testing::SkinTestWindow;

// Slider rectangles start at this corner; posX and posY are measured from it, so the knob on
// screen is at kX0 + posX, kY0 + posY.
constexpr int kX0 = 200, kY0 = 150;

// A height of 0 gives a horizontal slider (orientation 1) and a width of 0 a vertical one
// (orientation 2); centred adds kSliderCentred, and every slider here reports command code 2000.
SkinSlider* MakeSlider(SkinTestWindow& w, int width, int height, bool centred) {
    return new SkinSlider(&w.context, kSkinSliderKnob, RECT{kX0, kY0, kX0 + width, kY0 + height},
                          kSliderTrackAndValue | (centred ? kSliderCentred : 0), PackTextOffset(110, 7), "Radius",
                          PackTextOffset(10, 20), "Radius", 2000);
}

// The value range equals the track length in pixels, and SetValue clamps into it: 150 becomes 100
// and -3 becomes 0.
TEST(SkinSlider, ValuesClampToTheTrack) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, false);
    EXPECT_EQ(s->orientation, 1);
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_EQ(s->ValueBits(), 8);
    EXPECT_EQ(s->ValueRange(), 100);
    EXPECT_EQ(s->StyleFlags(), kSliderTrackAndValue);
    s->SetValue(150);
    EXPECT_EQ(s->GetValue(), 100);
    s->SetValue(-3);
    EXPECT_EQ(s->GetValue(), 0);
    s->SetValue(37);
    EXPECT_EQ(s->GetValue(), 37);
    EXPECT_TRUE(w.TakeCommands().empty());  // SetValue neither notifies nor needs a redraw

    // A centred slider starts halfway: 44 / 2 = 22, and a vertical one keeps its value in posY.
    SkinSlider* vertical = MakeSlider(w, 0, 44, true);
    EXPECT_EQ(vertical->orientation, 2);
    EXPECT_EQ(vertical->GetValue(), 22);
    EXPECT_EQ(vertical->ValueRange(), 44);
    vertical->SetValue(40);
    EXPECT_EQ(vertical->posY, 40);

    SkinSlider* shortTrack = MakeSlider(w, 9, 44, false);  // extents below 10 collapse
    EXPECT_EQ(shortTrack->orientation, 2);
    EXPECT_EQ(shortTrack->x1, shortTrack->x0);
}

// The text is the position minus half the range, with a space in place of the sign when the result
// is not negative and two digits: 0 gives "-50", 50 gives " 00", 100 gives " 50"; GetValue still
// returns the raw position.
TEST(SkinSlider, CentredValueText) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, true);
    char text[16];
    const struct {
        int pos;
        const char* text;
    } cases[] = {{0, "-50"}, {50, " 00"}, {100, " 50"}};
    for (auto c : cases) {
        s->SetValue(c.pos);
        s->ValueText(text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(s->GetValue(), c.pos);
    }
}

// A press on the knob starts the drag but returns 0, so controls created later still see it; each
// move that changes the value returns 1 and posts command 2000 with lParam 0.
TEST(SkinSlider, DraggingMovesClampsAndNotifies) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, false);
    s->SetValue(40);
    EXPECT_EQ(s->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kX0 + 40, kY0)), 0);  // not consumed
    EXPECT_EQ(s->dragging, 1);
    EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kX0 + 52, kY0 + 3)), 1);
    EXPECT_EQ(s->GetValue(), 52);
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 2000);
    EXPECT_EQ(commands[0].lParam, 0);

    // The mouse at x + 300 clamps the value to 100, and a move that leaves it at 100 returns 0 and
    // posts nothing.
    EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kX0 + 300, kY0)), 1);
    EXPECT_EQ(s->GetValue(), 100);
    EXPECT_EQ(w.TakeCommands().size(), 1u);
    EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kX0 + 400, kY0)), 0);  // no change: silent
    EXPECT_TRUE(w.TakeCommands().empty());
    s->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(5, kY0));  // past the start (mouse x far left)
    EXPECT_EQ(s->GetValue(), 0);
    w.TakeCommands();

    // Once the button is released, moves are ignored even when they claim the left button.
    EXPECT_EQ(s->HandleMouse(w.window, WM_LBUTTONUP, 0, At(5, kY0)), 0);
    EXPECT_EQ(s->dragging, 0);
    EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kX0 + 60, kY0)), 0);
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_TRUE(w.TakeCommands().empty());
}

// Each pass re-arms the drag by hand; a move with Shift or Ctrl held, or with the left button no
// longer down, ends it without changing the value or posting a command.
TEST(SkinSlider, AModifierKeyOrAReleaseOutsideEndsTheDrag) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, false);
    s->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kX0, kY0));
    for (WPARAM keys : {WPARAM(MK_LBUTTON | MK_SHIFT), WPARAM(MK_LBUTTON | MK_CONTROL), WPARAM(0)}) {
        s->dragging = 1;
        EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, keys, At(kX0 + 30, kY0)), 0);
        EXPECT_EQ(s->dragging, 0);
        EXPECT_EQ(s->GetValue(), 0);
    }
    EXPECT_TRUE(w.TakeCommands().empty());
}

// With the knob at 0, a press 50 pixels along misses, while (4, 4) from the knob's centre is still
// inside its 9 x 9 box, which reaches 4 pixels each way.
TEST(SkinSlider, PressAwayFromTheKnobDoesNothing) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, false);
    s->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kX0 + 50, kY0));
    EXPECT_EQ(s->dragging, 0);
    s->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kX0 + 4, kY0 + 4));  // knob box edge (9 x 9)
    EXPECT_EQ(s->dragging, 1);
}

// The default is 0 for a plain slider and half the track for a centred one (50 of 100, 22 of 44),
// in both orientations; a hit returns 1 and posts one command.
TEST(SkinSlider, DoubleClickOnTheKnobResetsToTheDefault) {
    SkinTestWindow w;
    struct Case {
        int width, height;
        bool centred;
        int expected;
    } cases[] = {{100, 0, false, 0}, {100, 0, true, 50}, {44, 0, true, 22}, {0, 44, true, 22}};
    for (const Case& c : cases) {
        SkinSlider* s = MakeSlider(w, c.width, c.height, c.centred);
        s->SetValue(30);
        const int kx = kX0 + s->posX, ky = kY0 + s->posY;
        EXPECT_EQ(s->HandleMouse(w.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(kx + 30, ky + 30)), 0);  // elsewhere
        EXPECT_EQ(s->GetValue(), 30);
        EXPECT_EQ(s->HandleMouse(w.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(kx, ky)), 1);
        EXPECT_EQ(s->GetValue(), c.expected);
        auto commands = w.TakeCommands();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].code, 2000);
    }
}

// A move with no button down that is within 4 pixels of the knob shows tooltip part 1; a move away
// clears it to 0.
TEST(SkinSlider, HoverOverTheKnobShowsTheTooltip) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, false);
    EXPECT_EQ(s->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(kX0 + 2, kY0 - 3)), 0);
    EXPECT_EQ(s->statusPart, 1);
    s->HandleMouse(w.window, WM_MOUSEMOVE, 0, At(kX0 + 40, kY0));
    EXPECT_EQ(s->statusPart, 0);
}

// Position 10 of a centred 100-pixel track: the groove follows DrawGroove's three lines, the
// middle marks sit at x 50 and 51 two pixels above, and the knob's centre pixel (4, 4) lands on
// kX0 + 10.
TEST(SkinSlider, PaintDrawsTheGrooveTheMiddleMarksAndTheKnob) {
    SkinTestWindow w;
    SkinSlider* s = MakeSlider(w, 100, 0, true);
    s->SetValue(10);
    s->Redraw();
    EXPECT_EQ(w.Screen(kX0 + 80, kY0 + 1), kGrooveLight);
    EXPECT_EQ(w.Screen(kX0 + 80, kY0), kGrooveMiddle);
    EXPECT_EQ(w.Screen(kX0 + 80, kY0 - 1), kGrooveDark);
    EXPECT_EQ(w.Screen(kX0 + 50, kY0 - 2), kGrooveDark);  // middle marks of a centred slider
    EXPECT_EQ(w.Screen(kX0 + 51, kY0 - 2), kGrooveDark);
    EXPECT_EQ(w.Screen(kX0 + 10, kY0), GetPixel(s->knob.dc, 4, 4));  // knob centred on the position
    EXPECT_EQ(w.Screen(kX0 + 100, kY0), w.Background(kX0 + 100, kY0));  // track end not drawn
}

// ---- the light-angle dial ----

constexpr int kDx = 300, kDy = 200;

// The dial's square is 50 x 50 at (300, 200), and it reports command code 2000.
AngleDial* MakeDial(SkinTestWindow& w) {
    return new AngleDial(&w.context, kSkinDialKnob, RECT{kDx, kDy, kDx + 50, kDy + 50}, 0, "Light  Angle",
                         PackTextOffset(0, 26), "Light Angle (double-click to reset)", 2000);
}

// GetValue packs posY * 128 + posX, so (8, 8) gives 1032; the numbers run clockwise in steps of 15
// from the top (0) through the right (15), the bottom (30) and the left (45), and (8, 8) between
// left and top reads 52.
TEST(SkinAngleDial, ValuesSnapOntoTheRing) {
    SkinTestWindow w;
    AngleDial* d = MakeDial(w);
    EXPECT_EQ(d->ValueBits(), 14);
    EXPECT_EQ(d->ValueRange(), 100);
    EXPECT_EQ(d->StyleFlags(), 0);
    EXPECT_EQ(d->DisplayedNumber(), 30);  // starts at the centre: direction 0, below
    d->SetValue(0);
    EXPECT_EQ(d->posX, 8);
    EXPECT_EQ(d->posY, 8);
    EXPECT_EQ(d->DisplayedNumber(), 52);
    EXPECT_EQ(d->GetValue(), 8 * 128 + 8);
    const struct {
        int value, number;
    } cases[] = {{LightAngleValue(25, 50), 30}, {LightAngleValue(50, 25), 15}, {LightAngleValue(0, 25), 45},
                 {LightAngleValue(25, 0), 0}};
    for (auto c : cases) {
        d->SetValue(c.value);
        EXPECT_EQ(d->DisplayedNumber(), c.number) << c.value;
        EXPECT_EQ(d->GetValue(), c.value);
    }
}

// x + 51 lies outside, while the far corner (50, 50) counts as inside; the reset puts the knob at
// the top, (25, 0), which packs to 0 * 128 + 25 = 25 and reads 0.
TEST(SkinAngleDial, DoubleClickInsideResetsToTheTop) {
    SkinTestWindow w;
    AngleDial* d = MakeDial(w);
    d->SetValue(LightAngleValue(50, 25));
    EXPECT_EQ(d->HandleMouse(w.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(kDx + 51, kDy)), 0);  // outside
    EXPECT_EQ(d->HandleMouse(w.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(kDx + 50, kDy + 50)), 1);  // corner counts
    EXPECT_EQ(d->GetValue(), 25);
    EXPECT_EQ(d->DisplayedNumber(), 0);
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 2000);
}

// With the knob at (25, 0), a press 14 pixels below hits and 15 misses; the 14-pixel offset from
// the press is kept, so the mouse at (45, 24) puts the knob at (45, 10).
TEST(SkinAngleDial, DragFollowsTheMouseInsideTheSquareAndSnapsAtRelease) {
    SkinTestWindow w;
    AngleDial* d = MakeDial(w);
    d->SetValue(LightAngleValue(25, 0));  // top
    // More than 14 pixels from the knob: no drag.
    d->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kDx + 25, kDy + 15));
    EXPECT_EQ(d->dragging, 0);
    d->HandleMouse(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(kDx + 25, kDy + 14));
    EXPECT_EQ(d->dragging, 1);
    EXPECT_EQ(d->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kDx + 45, kDy + 24)), 1);
    EXPECT_EQ(d->posX, 45);  // stored unsnapped while dragging
    EXPECT_EQ(d->posY, 10);
    EXPECT_EQ(w.TakeCommands().size(), 1u);
    // Far outside, the knob clamps to the square's corner (50, 50); the release then snaps it to
    // where DialSnap puts that point.
    d->HandleMouse(w.window, WM_MOUSEMOVE, MK_LBUTTON, At(kDx + 400, kDy + 400));
    EXPECT_EQ(d->posX, 50);
    EXPECT_EQ(d->posY, 50);
    EXPECT_EQ(d->HandleMouse(w.window, WM_LBUTTONUP, 0, At(kDx + 400, kDy + 400)), 0);
    w.TakeCommands();
    int x = 50, y = 50;
    DialSnap(x, y, 50, 50);
    EXPECT_EQ(d->posX, x);
    EXPECT_EQ(d->posY, y);
    EXPECT_TRUE(w.TakeCommands().empty());  // the release itself does not notify
}

// Every ring pixel DialRingPixel reports over a 58 x 58 grid, offset 4 pixels out from the square,
// is compared with the screen, except those in the 15 x 15 box under the knob at the top, whose
// centre pixel (6, 6) is checked last.
TEST(SkinAngleDial, PaintDrawsTheRingPixelByPixel) {
    SkinTestWindow w;
    AngleDial* d = MakeDial(w);
    d->SetValue(LightAngleValue(25, 0));
    d->Redraw();
    const double a = DialDirection(25, 0, 50, 50);
    int checked = 0;
    for (int m = 0; m <= 57; ++m) {
        for (int j = 0; j <= 57; ++j) {
            uint8_t rgb[3];
            if (!DialRingPixel(m, j, 50, 50, a, rgb)) continue;
            const int x = kDx + m - 4, y = kDy + j - 4;
            if (x >= kDx + 25 - 7 && x <= kDx + 25 + 7 && y <= kDy + 7) continue;  // under the knob
            ASSERT_EQ(w.Screen(x, y), RGB(rgb[0], rgb[1], rgb[2])) << m << "," << j;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(w.Screen(kDx + 25, kDy), GetPixel(d->knob.dc, 6, 6));  // the knob on top of the ring
}

}  // namespace
}  // namespace velquor
