// Resampling the skin's keyed art: area averages over exact footprints, pure white as "no pixel", cells apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/screen_scale.h"
#include "ui/skin/art_resample.h"

namespace velquor {
namespace {

struct Bgr {
    uint8_t b, g, r;
    bool operator==(const Bgr& o) const { return b == o.b && g == o.g && r == o.r; }
};
constexpr Bgr W = {255, 255, 255};
constexpr Bgr A = {10, 120, 200};
constexpr Bgr B = {30, 60, 90};
constexpr Bgr C = {200, 100, 0};

std::ostream& operator<<(std::ostream& os, const Bgr& c) {
    return os << "(" << int(c.b) << "," << int(c.g) << "," << int(c.r) << ")";
}

// A picture as DIB rows; `pad` extra bytes per row filled with a value that must never be read.
struct Picture {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bytes;
};

Picture Make(const std::vector<std::vector<Bgr>>& rows, int pad = 0) {
    Picture p;
    p.height = int(rows.size());
    p.width = int(rows[0].size());
    p.stride = KeyedArtStride(p.width) + pad;
    p.bytes.assign(size_t(p.stride) * p.height, 0x77);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* q = &p.bytes[size_t(y) * p.stride + size_t(x) * 3];
            q[0] = rows[y][x].b, q[1] = rows[y][x].g, q[2] = rows[y][x].r;
        }
    return p;
}

Bgr At(const std::vector<uint8_t>& out, int width, int x, int y) {
    const uint8_t* q = &out[size_t(y) * KeyedArtStride(width) + size_t(x) * 3];
    return {q[0], q[1], q[2]};
}

std::vector<std::vector<Bgr>> Rows(const std::vector<uint8_t>& out, int width, int height) {
    std::vector<std::vector<Bgr>> rows(static_cast<size_t>(height), std::vector<Bgr>(static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[y][x] = At(out, width, x, y);
    return rows;
}

std::vector<std::vector<Bgr>> Uniform(int width, int height, Bgr c) {
    return std::vector<std::vector<Bgr>>(size_t(height), std::vector<Bgr>(size_t(width), c));
}

struct Case {
    const char* name;
    std::vector<std::vector<Bgr>> source;
    int outWidth, outHeight;
    std::vector<std::vector<Bgr>> expected;
};

TEST(ArtResample, AreaAveragesWithWhiteAsNoPixel) {
    const Bgr mid = {20, 90, 145};  // A and B averaged, rounded half up
    const std::vector<Case> cases = {
        {"same size: every pixel as it was", {{A, W, B}, {C, A, W}}, 3, 2, {{A, W, B}, {C, A, W}}},
        {"uniform colour stays uniform, down", Uniform(9, 6, C), 4, 5, Uniform(4, 5, C)},
        {"uniform colour stays uniform, up", Uniform(3, 2, B), 7, 5, Uniform(7, 5, B)},
        {"white stays white", Uniform(6, 6, W), 4, 4, Uniform(4, 4, W)},
        {"two thirds covered: the colour, not mixed with white", {{A, W, W}}, 2, 1, {{A, W}}},
        {"one third covered: white", {{W, A, W}}, 2, 1, {{W, W}}},
        {"exactly half covered: the colour", {{A, W}}, 1, 1, {{A}}},
        {"half covered by two colours: their mean", {{A, B, W, W}}, 1, 1, {{mid}}},
        {"near-white mean is never pure white", {{{254, 255, 255}, {255, 255, 254}}}, 1, 1, {{{254, 254, 254}}}},
        {"upscaling keeps edges: at most two source pixels mixed", {{A, B}}, 3, 1, {{A, mid, B}}},
        {"upscaling an edge to white", {{A, W}}, 4, 1, {{A, A, W, W}}},
        {"vertical footprints as horizontal ones", {{A}, {W}, {W}}, 1, 2, {{A}, {W}}},
    };
    for (const Case& c : cases) {
        const Picture p = Make(c.source, 5);
        std::vector<uint8_t> out;
        ASSERT_TRUE(ResampleKeyedArt(p.bytes.data(), p.width, p.height, p.stride, c.outWidth, c.outHeight, out))
            << c.name;
        ASSERT_EQ(out.size(), size_t(KeyedArtStride(c.outWidth)) * c.outHeight) << c.name;
        EXPECT_EQ(Rows(out, c.outWidth, c.outHeight), c.expected) << c.name;
    }
}

// A strip like the check box's at 288 DPI, four cells of 39 device pixels, each a band of its colour from edge to
// edge on white: resampled to 240 DPI cell by cell, no pixel of a cell takes a neighbour's colour.
TEST(ArtResample, CellsStayApart) {
    const std::vector<int> from = StripCellEdges(ScreenScale(288), 52, 4);
    const std::vector<int> to = StripCellEdges(ScreenScale(240), 52, 4);
    ASSERT_EQ(from, (std::vector<int>{0, 39, 78, 117, 156}));
    ASSERT_EQ(to, (std::vector<int>{0, 33, 65, 98, 130}));
    const Bgr colours[4] = {A, B, C, A};
    std::vector<std::vector<Bgr>> rows = Uniform(156, 39, W);
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 5; y < 34; ++y)
            for (int x = from[cell]; x < from[cell + 1]; ++x) rows[y][x] = colours[cell];
    const Picture p = Make(rows);

    std::vector<uint8_t> out;
    ASSERT_TRUE(ResampleKeyedCells(p.bytes.data(), p.height, p.stride, from, 33, to, out));
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 0; y < 33; ++y)
            for (int x = to[cell]; x < to[cell + 1]; ++x) {
                const Bgr c = At(out, 130, x, y);
                EXPECT_TRUE(c == W || c == colours[cell]) << "cell " << cell << " at " << x << "," << y << ": " << c;
            }
    EXPECT_EQ(At(out, 130, to[1] - 1, 16), A);  // both edges of each cell keep its colour
    EXPECT_EQ(At(out, 130, to[1], 16), B);

    // The whole strip resampled at once mixes neighbours across the cell edges: the reason for the cells.
    ASSERT_TRUE(ResampleKeyedArt(p.bytes.data(), p.width, p.height, p.stride, 130, 33, out));
    bool mixed = false;
    for (int x = to[1] - 1; x <= to[1]; ++x) {
        const Bgr c = At(out, 130, x, 16);
        mixed = mixed || !(c == A || c == B);
    }
    EXPECT_TRUE(mixed);
}

TEST(ArtResample, StripCellEdgesFollowTheRoundingRule) {
    EXPECT_EQ(StripCellEdges(ScreenScale(96), 52, 4), (std::vector<int>{0, 13, 26, 39, 52}));
    EXPECT_EQ(StripCellEdges(ScreenScale(144), 52, 4), (std::vector<int>{0, 20, 39, 59, 78}));
    EXPECT_EQ(StripCellEdges(ScreenScale(192), 52, 1), (std::vector<int>{0, 104}));
    EXPECT_TRUE(StripCellEdges(ScreenScale(192), 52, 0).empty());
}

TEST(ArtResample, RefusesBadInputWithoutTouchingMemory) {
    const Picture p = Make(Uniform(4, 4, A));
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(ResampleKeyedArt(nullptr, 4, 4, p.stride, 2, 2, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ResampleKeyedArt(p.bytes.data(), 0, 4, p.stride, 2, 2, out));
    EXPECT_FALSE(ResampleKeyedArt(p.bytes.data(), 4, 4, p.stride, 2, -1, out));
    EXPECT_FALSE(ResampleKeyedArt(p.bytes.data(), 4, 4, 11, 2, 2, out));  // a row holds 12 bytes
    EXPECT_FALSE(ResampleKeyedArt(p.bytes.data(), 4, 4, p.stride, 1 << 20, 2, out));
    // Edges that do not start at 0, do not rise, do not end at the width or do not pair up.
    for (const auto& edges : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{1, 4}, {0, 2}}, {{0, 2, 2, 4}, {0, 1, 1, 2}}, {{0, 2, 5}, {0, 1, 2}}, {{0, 2, 4}, {0, 2}}, {{}, {}}}) {
        out = {1};
        EXPECT_FALSE(ResampleKeyedCells(p.bytes.data(), 4, p.stride, edges.first, 2, edges.second, out));
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace velquor
