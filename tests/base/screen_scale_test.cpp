#include <gtest/gtest.h>

#include "base/screen_scale.h"

namespace velquor {
namespace {

TEST(ScreenScale, RoundsHalfAwayFromZero) {
    struct Case {
        int dpi, v, px;
    } cases[] = {
        {96, 905, 905},  {96, -7, -7},    {144, 905, 1358}, {144, 643, 965}, {144, 13, 20},  {144, 9, 14},
        {144, -13, -20}, {192, 905, 1810}, {120, 2, 3},     {120, 1, 1},     {168, 600, 1050}, {288, 57, 171},
        {144, 0, 0},     {144, 1, 2},     {144, -1, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenScale(c.dpi).Px(c.v), c.px) << c.dpi << " " << c.v;
}

TEST(ScreenScale, LogicalIsTheInverseOnPixelBoundaries) {
    for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        const ScreenScale s(dpi);
        for (int v = -50; v < 1000; ++v) {
            EXPECT_EQ(s.Logical(s.Px(v)), v) << dpi << " " << v;
            // Every device pixel up to the next logical one belongs to v.
            for (int d = s.Px(v); d < s.Px(v + 1); ++d) ASSERT_EQ(s.Logical(d), v) << dpi << " " << d;
        }
    }
}

TEST(ScreenScale, OddDpisDrawAt96) {
    for (int dpi : {0, -96, 72, 95, 961, 100000}) EXPECT_EQ(ScreenScale(dpi).dpi(), 96) << dpi;
    EXPECT_EQ(ScreenScale(960).dpi(), 960);
}

TEST(ScreenScale, ArtSetIsTheSmallestLargeEnough) {
    struct Case {
        int dpi, set;
        bool exact;
    } cases[] = {{96, 0, true},   {97, 1, false}, {120, 1, false}, {144, 1, true}, {168, 2, false},
                 {192, 2, true},  {240, 3, false}, {288, 3, true},  {384, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenScale(c.dpi).ArtSet(), c.set) << c.dpi;
        EXPECT_EQ(ScreenScale(c.dpi).ArtExact(), c.exact) << c.dpi;
    }
    EXPECT_EQ(ArtSetResourceId(121, 2), 2121u);
}

TEST(ScreenScale, RectanglesScaleEdgeByEdgeSoNeighboursTouch) {
    const ScreenScale s(144);
    const ScreenRect a = s.Px(ScreenRect{5, 21, 605, 621});
    EXPECT_EQ(a.left, 8);
    EXPECT_EQ(a.right, 908);
    const ScreenRect left = s.Px(ScreenRect{0, 0, 13, 13}), right = s.Px(ScreenRect{13, 0, 26, 13});
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(s.Span(13, 13), right.right - right.left);
}

}  // namespace
}  // namespace velquor
