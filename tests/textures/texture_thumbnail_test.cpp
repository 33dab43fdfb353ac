// The editor's thumbnail preview: the two rings, the framed window at full size, the wrap of far-off positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "textures/texture_slot.h"
#include "textures/texture_thumbnail.h"

namespace velquor {
namespace {

// A slot over an owned width x height image with pixel (x, y) = (x * 7 + y, y * 3, x ^ y), all low bits varied.
struct OwnedSlot {
    TextureSlot slot{0, 0};
    std::vector<uint8_t> pixels;
    OwnedSlot(int w, int h) {
        pixels.resize(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = pixels.data() + (size_t(y) * w + x) * 3;
                p[0] = uint8_t(x * 7 + y);
                p[1] = uint8_t(y * 3);
                p[2] = uint8_t(x ^ y);
            }
        slot.pixels = pixels.data();
        slot.width = int16_t(w);
        slot.height = int16_t(h);
        slot.bytesPerPixel = 3;
        slot.rowStride = w * 3;
    }
    // The slot's bilinear sample computed here from the pixels, with the tiling done on exact integers.
    std::vector<int> Expected(long long y, long long x) const {
        const long long W = slot.width, H = slot.height;
        auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const long long xs = x - 16, ys = y - 16;
        const long long cx = floorDiv(xs, 64), cy = floorDiv(ys, 64);
        const long long fx = xs - cx * 64, fy = ys - cy * 64;
        const long long c0 = ((cx % W) + W) % W, r0 = ((cy % H) + H) % H;
        const long long c1 = (c0 + 1) % W, r1 = (r0 + 1) % H;
        auto px = [&](long long c, long long r, int ch) { return int(pixels[size_t(r * W + c) * 3 + ch]); };
        std::vector<int> out;
        for (int ch = 0; ch < 3; ++ch)
            out.push_back(int(((64 - fx) * (64 - fy) * px(c0, r0, ch) + fx * (64 - fy) * px(c1, r0, ch) +
                               (64 - fx) * fy * px(c0, r1, ch) + fx * fy * px(c1, r1, ch)) /
                              4096));
        return out;
    }
};

using Picture = std::vector<uint8_t>;

Picture Render(const TextureSlot& slot, int scaling, int sx, int sy) {
    Picture p(kFrameBytes, 0xAA);
    RenderThumbnailPreview(slot, scaling, sx, sy, p.data());
    return p;
}

// Red, green, blue of picture pixel (row j, column l).
std::vector<int> At(const Picture& p, int j, int l) {
    const uint8_t* q = p.data() + (size_t(j) * kFrameSide + l) * 3;
    return {q[2], q[1], q[0]};
}

std::vector<int> RedLowBitCleared(std::vector<int> rgb) {
    rgb[0] &= 0xFE;
    return rgb;
}

TEST(ThumbnailPreview, RingsAndNoPureWhite) {
    OwnedSlot t(64, 48);
    const Picture p = Render(t.slot, 37, 5, 40);
    for (int j = 0; j < kFrameSide; ++j)
        for (int l = 0; l < kFrameSide; ++l) {
            const bool outer = j == 0 || l == 0 || j == 43 || l == 43;
            const bool second = !outer && (j == 1 || l == 1 || j == 42 || l == 42);
            if (outer) {
                EXPECT_EQ(At(p, j, l), (std::vector<int>{0, 0, 0})) << j << "," << l;
            }
            if (second) {
                EXPECT_EQ(At(p, j, l), (std::vector<int>{254, 255, 255})) << j << "," << l;
            }
            EXPECT_EQ(At(p, j, l)[0] & 1, 0) << j << "," << l;
        }
}

TEST(ThumbnailPreview, FullSizeCentredWindowAtScaling100) {
    // One thumbnail pixel is one texture pixel, and the 40 x 40 window sits in the middle of the texture.
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{100, 80}, Case{41, 300}, Case{40, 40}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        OwnedSlot t(c.w, c.h);
        const Picture p = Render(t.slot, 100, 22, 22);
        const int left = (c.w - 40) / 2, top = (c.h - 40) / 2;
        for (int j = 2; j < 42; ++j)
            for (int l = 2; l < 42; ++l)
                ASSERT_EQ(At(p, j, l), RedLowBitCleared(t.Expected((top + j - 2) * 64LL, (left + l - 2) * 64LL)))
                    << j << "," << l;
    }
}

TEST(ThumbnailPreview, FarOffWindowsOfThinTexturesWrap) {
    // A 1 x 3000 texture framed at low scaling puts the window thousands of widths to the left of the texture;
    // every position must still sample the tiled texture exactly.
    struct Case {
        int w, h, scaling, sx, sy;
    };
    const Case cases[] = {{1, 3000, 50, 22, 22}, {1, 3000, 0, 0, 44}, {3000, 1, 0, 44, 0},
                          {2, 32767, 0, 0, 0},   {32767, 3, 1, 44, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(c.scaling));
        OwnedSlot t(c.w, c.h);
        const Picture p = Render(t.slot, c.scaling, c.sx, c.sy);
        // The same arithmetic in exact integers.
        const long long W = c.w, H = c.h, M = W > H ? W : H, s = c.scaling;
        const long long step = (M * 1024 / 30 * (100 - s) + s * 1024) / 100;
        const long long x0 = ((c.sx - 22) * W / 44 + ((W * 1024 - 40 * step) / 1024) / 2) * 64;
        const long long y0 = ((c.sy - 22) * H / 44 + ((H * 1024 - 40 * step) / 1024) / 2) * 64;
        for (int j = 2; j < 42; ++j)
            for (int l = 2; l < 42; ++l)
                ASSERT_EQ(At(p, j, l), RedLowBitCleared(t.Expected(y0 + ((j - 2) * 64 * step) / 1024,
                                                                   x0 + ((l - 2) * 64 * step) / 1024)))
                    << j << "," << l;
    }
}

// On a high-DPI screen the editor's picture is rendered larger: the rings scaled, the same window of the texture
// sampled finer. At 200 % every other pixel is the 96-DPI picture's; at 96 DPI it is that picture.
TEST(ThumbnailPreview, ScaledPicturesSampleTheSameWindowFiner) {
    OwnedSlot t(90, 70);
    for (int scaling : {0, 37, 100}) {
        SCOPED_TRACE(scaling);
        const Picture base = Render(t.slot, scaling, 13, 30);
        Picture unit(kFrameBytes);
        RenderThumbnailPicture(t.slot, scaling, 13, 30, ScreenScale(96), unit.data());
        EXPECT_EQ(unit, base);

        const int side = ThumbnailPictureSide(ScreenScale(192));
        ASSERT_EQ(side, 88);
        Picture big(size_t(side) * side * 3);
        RenderThumbnailPicture(t.slot, scaling, 13, 30, ScreenScale(192), big.data());
        auto bigAt = [&](int j, int l) {
            const uint8_t* q = big.data() + (size_t(j) * side + l) * 3;
            return std::vector<int>{q[2], q[1], q[0]};
        };
        for (int j = 0; j < 44; ++j)
            for (int l = 0; l < 44; ++l) ASSERT_EQ(bigAt(2 * j, 2 * l), At(base, j, l)) << j << "," << l;
        // The rings are two pixels wide, and the pictures never hold pure white.
        EXPECT_EQ(bigAt(1, 40), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(bigAt(3, 40), (std::vector<int>{254, 255, 255}));
        for (size_t i = 0; i < big.size(); i += 3) ASSERT_EQ(big[i + 2] & 1, 0);

        // 150 %: 66 pixels, a ring of two and then one (Px(1) = 2, Px(2) = 3), no pixel left unwritten.
        const int mid = ThumbnailPictureSide(ScreenScale(144));
        ASSERT_EQ(mid, 66);
        Picture middle(size_t(mid) * mid * 3, 0xAA);
        RenderThumbnailPicture(t.slot, scaling, 13, 30, ScreenScale(144), middle.data());
        const uint8_t* corner = middle.data() + (size_t(2) * mid + 33) * 3;
        EXPECT_EQ((std::vector<int>{corner[2], corner[1], corner[0]}), (std::vector<int>{254, 255, 255}));
    }
}

TEST(ThumbnailPreview, NoImageShowsThePlaceholderColour) {
    TextureSlot empty(0, 0);
    const Picture p = Render(empty, 50, 22, 22);
    EXPECT_EQ(At(p, 20, 20), (std::vector<int>{128, 64, 64}));
    EXPECT_EQ(At(p, 1, 20), (std::vector<int>{254, 255, 255}));
}

}  // namespace
}  // namespace velquor
