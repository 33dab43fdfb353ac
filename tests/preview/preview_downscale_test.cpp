#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/sample_range.h"

#include "ui/preview/preview_downscale.h"

namespace velquor {
namespace {

struct GeometryCase {
    int width, height;
    float scale;
    int cols, rows;
};

TEST(PreviewGeometry, SizesFromTheStoredScale) {
    const GeometryCase cases[] = {
        {1200, 800, 2.0f, 600, 400},   // f = 2
        {500, 300, 1.0f, 500, 300},    // smaller images stay at full size
        {600, 600, 1.0f, 600, 600},
        {641, 100, PreviewScaleFor(641, 100), 599, 93},  // the stored float is a hair above 641/600
        {6000, 4000, 10.0f, 600, 400},
        {601, 1, PreviewScaleFor(601, 1), 600, 0},
    };
    for (const GeometryCase& c : cases) {
        PreviewGeometry g = PreviewGeometryFor(c.width, c.height, c.scale);
        EXPECT_EQ(g.cols, c.cols) << c.width << "x" << c.height;
        EXPECT_EQ(g.rows, c.rows) << c.width << "x" << c.height;
    }
    EXPECT_EQ(PreviewScaleFor(1200, 800), 2.0f);
    EXPECT_EQ(PreviewScaleFor(500, 300), 1.0f);
}

// A larger panel (a high-DPI screen) reduces less and previews the effect larger by what it did not reduce, so
// that it shows what the final render gives; a 600-pixel panel is the preview it always was.
TEST(PreviewGeometry, ALargerPanelReducesLessAndScalesTheEffectBack) {
    struct Case {
        int width, height, side;
        float factor;  // the panel's reduction
        int cols, rows;
        float effect;  // the preview's effect scale against the stored final scale
    } cases[] = {
        {1200, 800, 600, 2.0f, 600, 400, 1.0f},
        {1200, 800, 1200, 1.0f, 1200, 800, 2.0f},   // 200 %: the picture at full size, the final's scale
        {2400, 1600, 1200, 2.0f, 1200, 800, 2.0f},
        {2400, 1600, 900, 2400.0f / 900, 899, 599, 1.5f},  // the stored float is a hair above 8/3
        {500, 300, 1200, 1.0f, 500, 300, 1.0f},     // small pictures stay at full size at every scale
        {900, 100, 1200, 1.0f, 900, 100, 1.5f},
    };
    for (const Case& c : cases) {
        const float finalScale = PreviewScaleFor(c.width, c.height);
        const float factor = PreviewScaleForSide(c.width, c.height, c.side);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.width << "x" << c.height << " in " << c.side;
        const PreviewGeometry g = PreviewGeometryFor(c.width, c.height, factor, c.side);
        EXPECT_EQ(g.cols, c.cols) << c.width << "x" << c.height << " in " << c.side;
        EXPECT_EQ(g.rows, c.rows) << c.width << "x" << c.height << " in " << c.side;
        EXPECT_FLOAT_EQ(PreviewEffectScale(finalScale, factor), c.effect) << c.width << "x" << c.height;
    }
    // At 600 the factor is the stored scale to the bit, and the effect scale exactly 1.
    for (int side : {601, 641, 1199, 4000, 6000})
        EXPECT_EQ(PreviewEffectScale(PreviewScaleFor(side, 7), PreviewScaleForSide(side, 7, kPreviewSide)), 1.0f);
    EXPECT_EQ(PreviewEffectScale(2.0f, 0.0f), 1.0f);  // no reduction known: no change
}

// The plain definition: output i is the mean of [i*f, (i+1)*f) with partial weights, rounded down (per pass).
std::vector<int> AreaAverage(const std::vector<int>& line, double f, int outCount) {
    std::vector<int> out;
    for (int i = 0; i < outCount; ++i) {
        double a = i * f, b = (i + 1) * f, sum = 0;
        for (int c = int(a); c < int(std::ceil(b)) && c < int(line.size()); ++c) {
            double lo = std::max(a, double(c)), hi = std::min(b, double(c + 1));
            sum += line[c] * (hi - lo);
        }
        out.push_back(int(sum / f));
    }
    return out;
}

TEST(Downscale, EachOutputIsTheAreaMeanRoundedDown) {
    const int width = 7;
    std::vector<uint8_t> row = {10, 20, 30, 40, 250, 0, 99};
    std::vector<int> line(row.begin(), row.end());
    for (double f : {1.0, 1.5, 2.0, 2.5, 3.0}) {
        int outCols = int(width / f);
        std::vector<uint8_t> scratch(outCols, 0xEE);
        DownscaleRows(PlaneView{row.data(), 1, width}, width, 1, f, scratch.data(), outCols, outCols);
        std::vector<int> expected = AreaAverage(line, f, outCols);
        for (int i = 0; i < outCols; ++i) EXPECT_NEAR(scratch[i], expected[i], 1) << "f=" << f << " i=" << i;
    }
}

TEST(Downscale, HalvingAveragesPairsInBothDirections) {
    // 4 x 2 image, 3 planes; f = 2 gives 2 x 1.
    const uint8_t src[] = {
        0, 10, 100,  2, 12, 102,   50, 60, 70,   51, 61, 71,
        4, 14, 104,  6, 16, 106,   52, 62, 72,   53, 63, 73,
    };
    PreviewGeometry g{2.0, 2, 1};
    std::vector<uint8_t> scratch(2 * 4, 0), dst(2 * 3, 0xAA);
    DownscaleImage(src, 3, 12, 4, 2, 2.0, scratch.data(), 4, dst.data(), 2 * 3, g);
    EXPECT_EQ(dst, (std::vector<uint8_t>{3, 13, 103, 51, 61, 71}));
}

TEST(Downscale, TheLastColumnAndRowAreWrittenForAwkwardSizes) {
    // Widths whose factor is not exact in single precision must still fill every preview column.
    for (int width : {601, 641, 1000, 1203, 1799, 4999}) {
        const int height = 3;
        float scale = PreviewScaleFor(width, height);
        PreviewGeometry g = PreviewGeometryFor(width, height, scale);
        std::vector<uint8_t> src(size_t(width) * height, 200);
        std::vector<uint8_t> scratch(size_t(width) * height, 0);
        std::vector<uint8_t> dst(size_t(kPreviewSide) * kPreviewSide, 7);
        DownscalePlane(PlaneView{src.data(), 1, width}, width, height, g.factor, scratch.data(), width,
                       MutablePlaneView{dst.data(), 1, kPreviewSide}, g.cols, g.rows);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.cols; ++x)
                ASSERT_GE(dst[size_t(y) * kPreviewSide + x], 199) << "width " << width << " at " << x << "," << y;
        // Nothing outside the preview's area is touched.
        if (g.cols < kPreviewSide) {
            EXPECT_EQ(dst[g.cols], 7) << width;
        }
        EXPECT_EQ(dst[size_t(g.rows) * kPreviewSide], 7) << width;
    }
}

// A picture thinner than one preview pixel (1 x 1200 at f = 2): the one column a caller keeps is the mean of the
// part of each area the picture covers, and nothing past it is written.
TEST(Downscale, AColumnThinnerThanOneAreaIsItsOwnMean) {
    const int width = 1, height = 1200;
    std::vector<uint8_t> src(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        src[size_t(y) * 3] = uint8_t(y % 2 ? 100 : 50);
        src[size_t(y) * 3 + 1] = 9;
        src[size_t(y) * 3 + 2] = uint8_t(y / 5);
    }
    const PreviewGeometry g{2.0, 1, 600};
    std::vector<uint8_t> scratch(height, 0), dst(size_t(2) * 3 * 600, 7);
    DownscaleImage(src.data(), 3, 3, width, height, 2.0, scratch.data(), 1, dst.data(), 2 * 3, g);
    for (int y = 0; y < 600; ++y) {
        EXPECT_EQ(dst[size_t(y) * 6], 75) << y;
        EXPECT_EQ(dst[size_t(y) * 6 + 1], 9) << y;
        EXPECT_EQ(dst[size_t(y) * 6 + 2], (2 * y / 5 + (2 * y + 1) / 5) / 2) << y;
        for (int i = 3; i < 6; ++i) EXPECT_EQ(dst[size_t(y) * 6 + i], 7) << y;
    }
}

TEST(Downscale, FactorOneCopies) {
    const uint8_t src[] = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> scratch(6), dst(6);
    DownscalePlane(PlaneView{src, 1, 3}, 3, 2, 1.0, scratch.data(), 3, MutablePlaneView{dst.data(), 1, 3}, 3, 2);
    EXPECT_EQ(dst, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

// A 16-bit document's preview: each plane averaged at 16 bits (the same area means, rounded down), each mean then
// rounded to the nearest 8-bit level, read from host rows at an odd stride and an odd address (samples unaligned).
TEST(Downscale, SixteenBitPlanesAreAveragedThenRoundedToEightBits) {
    const int width = 7, height = 5, planes = 3, stride = width * planes * 2 + 3;
    for (double f : {1.0, 2.0, 2.5}) {
        const PreviewGeometry g{f, int(width / f), int(height / f)};
        std::vector<uint8_t> memory(size_t(stride) * height + 1);
        uint8_t* src = memory.data() + 1;
        std::vector<std::vector<int>> plane(planes, std::vector<int>(size_t(width) * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int p = 0; p < planes; ++p) {
                    // Values between 8-bit levels and at the ends of the range, 32768 included.
                    const uint16_t v = uint16_t((x * 9973 + y * 7919 + p * 4099) % 32769);
                    plane[p][size_t(y) * width + x] = v;
                    std::memcpy(src + size_t(y) * stride + (size_t(x) * planes + p) * 2, &v, 2);
                }
        // Scratch rows of an odd length at an odd address: its 16-bit means are unaligned too.
        const int scratchStride = 2 * width + 1;
        std::vector<uint8_t> scratch(size_t(height) * scratchStride + 1, 0xEE), dst(size_t(g.cols) * planes * g.rows, 7);
        DownscaleImage16(src, planes, stride, width, height, f, scratch.data() + 1, scratchStride, dst.data(),
                         g.cols * planes, g);
        for (int p = 0; p < planes; ++p) {
            // The definition: rows, then columns, each pass's means rounded down, then 16 to 8 bits.
            std::vector<std::vector<int>> rows;
            for (int y = 0; y < height; ++y)
                rows.push_back(AreaAverage(std::vector<int>(plane[p].begin() + y * width,
                                                             plane[p].begin() + (y + 1) * width), f, g.cols));
            for (int x = 0; x < g.cols; ++x) {
                std::vector<int> column;
                for (int y = 0; y < height; ++y) column.push_back(rows[y][x]);
                const std::vector<int> means = AreaAverage(column, f, g.rows);
                for (int y = 0; y < g.rows; ++y)
                    ASSERT_EQ(dst[(size_t(y) * g.cols + x) * planes + p], Sample8FromHost16(uint16_t(means[y])))
                        << "f=" << f << " plane " << p << " at " << x << "," << y;
            }
        }
    }
}

// At full size an 8-bit picture raised to 16 bits comes back to its own levels.
TEST(Downscale, SixteenBitLevelsOfAnEightBitPictureComeBackExactly) {
    std::vector<uint8_t> src(256 * 2 * 3), dst(256 * 3, 0);
    for (int i = 0; i < 256 * 3; ++i) {
        const uint16_t v = HostSample16From8(uint8_t(i / 3));
        std::memcpy(&src[size_t(i) * 2], &v, 2);
    }
    std::vector<uint8_t> scratch(256 * 2);
    DownscaleImage16(src.data(), 3, 256 * 6, 256, 1, 1.0, scratch.data(), 256 * 2, dst.data(), 256 * 3,
                     PreviewGeometry{1.0, 256, 1});
    for (int i = 0; i < 256 * 3; ++i) ASSERT_EQ(dst[size_t(i)], i / 3) << i;
}

}  // namespace
}  // namespace velquor
