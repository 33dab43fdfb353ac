#include <gtest/gtest.h>

#include "textures/colour_stats.h"

namespace velquor {
namespace {

TEST(ColourStats, ExtremesMeansAndTheLiteralHueRule) {
    ColourStatsAccumulator acc;
    acc.add(255, 0, 0);    // red: V 255, H 0, S 255
    acc.add(0, 0, 255);    // blue: H 1024, stored as its low 8 bits (0)
    acc.add(20, 20, 20);   // grey: H 0, S 0
    acc.add(255, 0, 128);  // red with some blue: H = k - f = 127 - 255 = -128
    const ColourStats s = acc.finish(4);
    const uint8_t expected[24] = {
        255, 20, 255, 0,                // max R G B, 0
        255, 0, 255, 0,                 // max V; H: 1024 > 0 stores 0; -128 < 0 stays; S; 0
        132, 5, 100, 0,                 // mean R G B
        196, uint8_t((0 + 1024 + 0 - 128) / 4), 191, 0,  // mean V, H (224), S
        0, 0, 0, 255,                   // min R G B, 255
        20, uint8_t(-128), 0, 255,      // min V; H: -128 < 0 stores 0x80; S; 255
    };
    for (int i = 0; i < 24; ++i) EXPECT_EQ(s.bytes[i], expected[i]) << "byte " << i;
    EXPECT_EQ(s.meanSum(), 132 + 5 + 100);
}

TEST(ColourStats, EmptyImageAndPlaceholder) {
    const ColourStats s = ColourStatsAccumulator().finish(0);
    EXPECT_EQ(s.bytes[8], 0);
    EXPECT_EQ(s.bytes[19], 255);
    const ColourStats p = PlaceholderColourStats();
    EXPECT_EQ(p.bytes[0], 128);
    EXPECT_EQ(p.meanSum(), 128 + 64 + 64);
}

}  // namespace
}  // namespace velquor
