// The light-angle dial's snapping, numbers and ring colours.
#include <gtest/gtest.h>

#include "ui/skin/dial_geometry.h"

namespace velquor {
namespace {

constexpr int kSide = 50;

TEST(SkinDialGeometry, SnapsOntoTheRing) {
    struct Case {
        int x, y, sx, sy;
    } cases[] = {
        {25, 0, 25, 0},    // top stays
        {0, 0, 8, 8},      // corner moves in along the diagonal
        {25, 50, 25, 50},  // bottom
        {50, 25, 50, 25},  // right
        {0, 25, 0, 25},    // left
        {25, 25, 25, 50},  // the centre has direction 0: straight below
        {25, 40, 25, 50},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        DialSnap(x, y, kSide, kSide);
        EXPECT_EQ(x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.sy) << c.x << "," << c.y;
    }
}

TEST(SkinDialGeometry, ClockNumbers) {
    struct Case {
        int x, y, number;
    } cases[] = {
        {25, 0, 0}, {50, 25, 15}, {25, 50, 30}, {0, 25, 45}, {25, 25, 30}, {8, 8, 52}, {0, 0, 52}, {24, 0, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialNumber(DialDirection(c.x, c.y, kSide, kSide)), c.number) << c.x << "," << c.y;
}

TEST(SkinDialGeometry, RingIsDarkInTheMiddleLightAtTheEdgesAndBrightAtTheKnob) {
    const double knobAtTop = DialDirection(25, 0, kSide, kSide);
    uint8_t rgb[3];
    // Centre of the square and the far corners lie off the ring.
    EXPECT_FALSE(DialRingPixel(29, 29, kSide, kSide, knobAtTop, rgb));
    EXPECT_FALSE(DialRingPixel(0, 0, kSide, kSide, knobAtTop, rgb));
    // Bottom of the ring, away from the knob: m = 29 (u = 0); v = 0.85 on the middle line gives j = 53.65.
    ASSERT_TRUE(DialRingPixel(29, 54, kSide, kSide, knobAtTop, rgb));
    EXPECT_LT(rgb[0], 130);  // near (113, 72, 67)
    // Near the ring's outer edge the colour approaches (227, 217, 203).
    ASSERT_TRUE(DialRingPixel(29, 55, kSide, kSide, knobAtTop, rgb));
    const int edgeRed = rgb[0];
    EXPECT_GT(edgeRed, 140);
    // At the knob (top) the highlight makes the middle line bright.
    ASSERT_TRUE(DialRingPixel(29, 4, kSide, kSide, knobAtTop, rgb));
    EXPECT_GT(rgb[0], 200);
    // Exact value of one pixel: m = 29, j = 54: u = 0, v = 54/29 - 1; g = 0 (far from the knob).
    const double v = 54.0 / 29 - 1, b = (0.85 - v) * 12.5;
    const int c = int(b * b * 255.0);
    ASSERT_TRUE(DialRingPixel(29, 54, kSide, kSide, knobAtTop, rgb));
    EXPECT_EQ(rgb[0], ((255 - c) * 113 + c * 227) / 255);
    EXPECT_EQ(rgb[1], ((255 - c) * 72 + c * 217) / 255);
    EXPECT_EQ(rgb[2], ((255 - c) * 67 + c * 203) / 255);
}

}  // namespace
}  // namespace velquor
