// The preview's conversion of the render output into display rows, in place.
#include <gtest/gtest.h>

#include <vector>

#include "ui/preview/preview_display.h"

namespace velquor {
namespace {

// Both dimensions are 8, so each test can check every pixel; Display assumes rows packed without
// padding, kW * 3 bytes each.
constexpr int kW = 8, kH = 8;

// Points at the 3-byte display pixel in row i and column j, whatever the input's plane count; for
// example i = 1, j = 2 gives byte (8 + 2) * 3 = 30.
const uint8_t* Display(const std::vector<uint8_t>& buf, int i, int j) { return &buf[(size_t(i) * kW + j) * 3]; }

TEST(SkinPreviewDisplay, ThreePlanesSwapRedAndBlueAndFillOutside) {
    std::vector<uint8_t> buf(kW * kH * 3);
    for (int i = 0; i < kH; ++i)
        for (int j = 0; j < kW; ++j) {
            uint8_t* p = &buf[(size_t(i) * kW + j) * 3];
            // Each channel carries its row or column, so a swap shows: at i = 2, j = 3 the input
            // bytes 12, 23, 35 must come back as 35, 23, 12.
            p[0] = uint8_t(10 + i), p[1] = uint8_t(20 + j), p[2] = uint8_t(30 + i + j);
        }
    // The image is 5 columns by 6 rows inside the 8 x 8 buffer, so every pixel with j >= 5 or i >=
    // 6 must hold the outside colour's bytes 203, 217, 227.
    ConvertPreviewToDisplay(buf.data(), 3, kW, kH, 5, 6);
    for (int i = 0; i < kH; ++i)
        for (int j = 0; j < kW; ++j) {
            const uint8_t* p = Display(buf, i, j);
            if (i >= 6 || j >= 5) {
                EXPECT_EQ(p[0], 203);
                EXPECT_EQ(p[1], 217);
                EXPECT_EQ(p[2], 227);
            } else {
                EXPECT_EQ(p[0], 30 + i + j);
                EXPECT_EQ(p[1], 20 + j);
                EXPECT_EQ(p[2], 10 + i);
            }
        }
}

TEST(SkinPreviewDisplay, FourPlanesComposeOverCheckerboardInPlace) {
    std::vector<uint8_t> buf(kW * kH * 4);
    for (int i = 0; i < kH; ++i)
        for (int j = 0; j < kW; ++j) {
            uint8_t* p = &buf[(size_t(i) * kW + j) * 4];
            p[0] = 200, p[1] = 100, p[2] = 50;
            // The top four rows are fully transparent, the bottom left quarter opaque and the
            // bottom right quarter at alpha 128.
            p[3] = uint8_t(i < 4 ? 0 : (j < 4 ? 255 : 128));
        }
    ConvertPreviewToDisplay(buf.data(), 4, kW, kH, kW, kH);
    // Fully transparent rows: the plain checkerboard of 4 x 4 squares.
    EXPECT_EQ(Display(buf, 0, 0)[0], 192);
    // Column 4 starts the second 4-pixel square, the light one; (3, 7) still lies in that square.
    EXPECT_EQ(Display(buf, 0, 4)[0], 255);
    EXPECT_EQ(Display(buf, 3, 7)[1], 255);
    // Opaque: the colour itself in blue-green-red order.
    EXPECT_EQ(Display(buf, 4, 0)[0], 50);
    EXPECT_EQ(Display(buf, 4, 0)[1], 100);
    EXPECT_EQ(Display(buf, 4, 0)[2], 200);
    // Half transparent over a light square (k = 1 at i = 4, j = 4 ... (1 ^ 1) = 0: dark square 192).
    const int base = (255 - 128) * 192;
    // Traced with integer division: blue (127 * 192 + 50 * 128) / 255 = 30784 / 255 = 120, red
    // (24384 + 25600) / 255 = 196.
    EXPECT_EQ(Display(buf, 4, 4)[0], (base + 50 * 128) / 255);
    EXPECT_EQ(Display(buf, 4, 4)[2], (base + 200 * 128) / 255);
}

TEST(SkinPreviewDisplay, EmptyImageIsAllOutsideColour) {
    // Every byte starts at 7, so an image of no size must overwrite the whole buffer with the
    // outside colour.
    std::vector<uint8_t> buf(kW * kH * 4, 7);
    ConvertPreviewToDisplay(buf.data(), 4, kW, kH, 0, 0);
    for (int i = 0; i < kH; ++i)
        for (int j = 0; j < kW; ++j) EXPECT_EQ(Display(buf, i, j)[2], 227);
}

TEST(SkinPreviewDisplay, PackedRowsSpreadToWholeWordsInPlace) {
    // Widths whose rows of 3-byte pixels are and are not whole words (750 and 1050: 125 % and 175 %).
    for (int width : {1, 2, 3, 4, 5, 750, 1050}) {
        SCOPED_TRACE(width);
        // DisplayRowBytes rounds a packed row up to a multiple of 4: width 5 gives 15 bytes and
        // 16, 750 gives 2250 and 2252, 1050 gives 3150 and 3152.
        const int height = 5, packed = width * 3, padded = DisplayRowBytes(width);
        EXPECT_EQ(padded % 4, 0);
        EXPECT_GE(padded, packed);
        EXPECT_LT(padded, packed + 4);
        // The 0xEE fill makes the padding bytes prove they were zeroed, and adding i / packed to
        // the pattern makes each row differ, so a row moved to the wrong place fails.
        std::vector<uint8_t> buf(size_t(padded) * height, 0xEE);
        for (int i = 0; i < packed * height; ++i) buf[size_t(i)] = uint8_t(i * 7 + i / packed);
        PadDisplayRows(buf.data(), width, height);
        for (int row = 0; row < height; ++row) {
            for (int b = 0; b < packed; ++b) {
                const int i = row * packed + b;
                ASSERT_EQ(buf[size_t(row) * padded + b], uint8_t(i * 7 + i / packed)) << row << "," << b;
            }
            for (int b = packed; b < padded; ++b) ASSERT_EQ(buf[size_t(row) * padded + b], 0) << row << "," << b;
        }
    }
}

}  // namespace
}  // namespace velquor
