// The composition in both instruction-set builds against its literal forms: the shading factor (64-bit) for
// balances across and beyond the setting's range, means at the ends of the 32-bit range, and shades that clamp the
// factor at both ends, that stay just inside, and that are random over the whole 32-bit range; and the shaded
// channel for every background value and every factor; the displaced background samples on planes from 1 x 1 up,
// for every row and displacements inside, at and far beyond the plane's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/row_kernels.h"

namespace velquor {
namespace {

int32_t LiteralShading(int32_t shade, int32_t mean, int64_t balance) {
    const int64_t d = int64_t(shade) - mean;
    const int64_t D = d < 0 ? d * balance / 8192 : d * 8192 / balance;
    const int64_t shading = 1275 - D;
    return int32_t(shading < 0 ? 0 : (shading > 2550 ? 2550 : shading));
}

TEST(ComposePrepareKernel, BothBuildsGiveTheLiteralShadingFactor) {
    const int32_t balances[] = {1, 7, 2580, 8191, 8192, 26008, 999999, 1000000, 5000000, INT32_MAX};
    const int32_t means[] = {0, -5, 123456, INT32_MAX - 3, INT32_MIN + 3};
    std::mt19937 random(99);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (const int32_t balance : balances)
        for (const int32_t mean : means) {
            SCOPED_TRACE(testing::Message() << "balance " << balance << " mean " << mean);
            std::vector<int32_t> shade;
            // Around the differences where the factor reaches 0 and 2550, and around the mean.
            const int64_t edges[] = {0, 1275 * int64_t(balance) / 8192, -1275 * 8192 / int64_t(balance)};
            for (const int64_t edge : edges)
                for (int64_t k = -3; k <= 3; ++k) {
                    const int64_t v = int64_t(mean) + edge + k;
                    if (v >= INT32_MIN && v <= INT32_MAX) shade.push_back(int32_t(v));
                }
            shade.push_back(INT32_MIN);
            shade.push_back(INT32_MAX);
            while (shade.size() < 100) shade.push_back(any(random));
            const int n = int(shade.size());
            std::vector<int16_t> zeros(shade.size(), 0);
            for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
                if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
                std::vector<int32_t> o(shade.size()), weight(shade.size()), dy(shade.size()), dx(shade.size());
                const ComposePrepareSpan span{n,        shade.data(), zeros.data(), zeros.data(), zeros.data(),
                                              mean,     balance,      50,           100,          false,
                                              o.data(), weight.data(), dy.data(),   dx.data()};
                kernels->composePrepare(span);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(o[size_t(i)], LiteralShading(shade[size_t(i)], mean, balance))
                        << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << ", shade " << shade[size_t(i)];
            }
        }
}

uint8_t LiteralShadedChannel(uint32_t v, uint32_t o) {
    const uint32_t dark = (10 * v * o / 1275) / 10;
    const uint32_t light = (2550 - (2550 - 10 * v) * (2550 - o) / 1275) / 10;
    const uint32_t c = o < 1275 ? dark : light;
    return uint8_t(c > 255 ? 255 : c);
}

// A row of n pixels whose three background channels are all `background`, without mask, into 3-byte pixels.
ComposeSpan GreyRowSpan(int n, const std::vector<uint8_t>& background, const std::vector<int32_t>& o,
                        const std::vector<int32_t>& weight, const uint8_t* source, uint8_t* out,
                        const int (&cutoffs)[3]) {
    ComposeSpan span;
    span.n = n;
    for (int k = 0; k < 3; ++k) {
        span.background[k] = background.data();
        span.cutoff[k] = cutoffs[k];
    }
    span.o = o.data();
    span.weight = weight.data();
    span.mask = nullptr;
    span.source = source;
    span.destination = out;
    span.bytesPerPixel = 3;
    span.transparent = false;
    return span;
}

TEST(ComposeChannelsKernel, EveryBackgroundValueAndFactorShadeAsTheLiteralForm) {
    const int n = 2551;  // o = 0 .. 2550 along the row; full weight, no mask: the output is the shaded channel
    std::vector<int32_t> o(n), weight(n, 1000);
    for (int i = 0; i < n; ++i) o[size_t(i)] = i;
    std::vector<uint8_t> background(n), source(size_t(n) * 3, 0), out(size_t(n) * 3);
    for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
        if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
        for (int v = 0; v < 256; ++v) {
            std::fill(background.begin(), background.end(), uint8_t(v));
            const int noCutoff[3] = {0, 0, 0};
            kernels->composeChannels(GreyRowSpan(n, background, o, weight, source.data(), out.data(), noCutoff));
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[size_t(i) * 3 + k], LiteralShadedChannel(uint32_t(v), uint32_t(i)))
                        << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << ", value " << v << ", o " << i;
        }
    }
}

TEST(ComposeChannelsKernel, EveryWeightAndChannelValueFadeToTheCutoffAsTheLiteralForm) {
    // o = 1275 shades every value to itself; the weight runs over 0 .. 1000 along the row.
    const int n = 1001;
    std::vector<int32_t> o(n, 1275), weight(n);
    for (int i = 0; i < n; ++i) weight[size_t(i)] = i;
    std::vector<uint8_t> background(n), source(size_t(n) * 3, 0), out(size_t(n) * 3);
    for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
        if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
        for (int v = 0; v < 256; ++v) {
            std::fill(background.begin(), background.end(), uint8_t(v));
            // Cutoff colours 0 and 1, 127 and 128, 254 and 255.
            const int cutoffs[3] = {v & 1, 127 + (v & 1), 254 + (v & 1)};
            const ComposeSpan span = GreyRowSpan(n, background, o, weight, source.data(), out.data(), cutoffs);
            kernels->composeChannels(span);
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[size_t(i) * 3 + k], (i * v + span.cutoff[k] * (1000 - i)) / 1000)
                        << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << ", value " << v << ", weight " << i
                        << ", cutoff " << span.cutoff[k];
        }
    }
}

// The whole per-channel composition of one pixel as the per-pixel shader does it.
void LiteralComposedPixel(const ComposeSpan& span, int i, uint8_t* out) {
    const uint32_t o = uint32_t(span.o[i]), I = uint32_t(span.weight[i]);
    const uint8_t* src = span.source + size_t(i) * span.bytesPerPixel;
    for (int k = 0; k < 3; ++k) {
        uint32_t c = LiteralShadedChannel(span.background[k][i], o);
        c = (I * c + uint32_t(span.cutoff[k]) * (1000 - I)) / 1000;
        if (span.mask) c = (span.mask[i] * c + src[k] * (255 - span.mask[i])) / 255;
        out[k] = uint8_t(c);
    }
    if (span.bytesPerPixel != 4) return;
    uint32_t a = src[3];
    if (span.transparent) {
        uint32_t weight = I;
        if (span.mask) weight = (255000 - (1000 - I) * span.mask[i]) / 255;
        a = a * weight / 1000;
    }
    out[3] = uint8_t(a);
}

TEST(ComposeChannelsKernel, BothBuildsComposeRowsAsTheLiteralForm) {
    struct Case {
        int n, bytesPerPixel;
        bool mask, transparent;
    };
    // Rows shorter than, around and beyond the vector widths and the kernel's block of 512 columns.
    const Case cases[] = {{1, 3, false, false}, {15, 3, false, false}, {16, 3, true, false}, {17, 3, false, false},
                          {47, 3, true, false}, {600, 3, false, false}, {1100, 3, true, false}, {1, 4, false, true},
                          {33, 4, true, true},  {600, 4, false, false}, {1100, 4, true, true}, {31, 4, true, false}};
    std::mt19937 random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " pixels of " << c.bytesPerPixel << " bytes, mask " << c.mask
                                        << ", transparent " << c.transparent);
        const size_t n = size_t(c.n), bytes = n * size_t(c.bytesPerPixel);
        std::vector<int32_t> o(n), weight(n);
        std::vector<uint8_t> background[3], mask(n), source(bytes);
        for (auto& channel : background) {
            channel.resize(n);
            for (uint8_t& v : channel) v = uint8_t(random());
        }
        for (size_t i = 0; i < n; ++i) {
            // The ends of each range now and then, random values otherwise.
            o[i] = i % 11 == 0 ? 0 : (i % 11 == 1 ? 2550 : (i % 11 == 2 ? 1275 : int32_t(random() % 2551)));
            weight[i] = i % 7 == 0 ? 0 : (i % 7 == 1 ? 1000 : int32_t(random() % 1001));
            mask[i] = i % 5 == 0 ? 0 : (i % 5 == 1 ? 255 : uint8_t(random()));
        }
        for (uint8_t& v : source) v = uint8_t(random());
        ComposeSpan span;
        span.n = c.n;
        for (int k = 0; k < 3; ++k) {
            span.background[k] = background[k].data();
            span.cutoff[k] = int(random() % 256);
        }
        span.o = o.data();
        span.weight = weight.data();
        span.mask = c.mask ? mask.data() : nullptr;
        span.source = source.data();
        span.bytesPerPixel = c.bytesPerPixel;
        span.transparent = c.transparent;
        std::vector<uint8_t> expected(bytes + 16, 0x5A);
        for (int i = 0; i < c.n; ++i) LiteralComposedPixel(span, i, &expected[size_t(i) * c.bytesPerPixel]);
        for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
            if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
            std::vector<uint8_t> out(bytes + 16, 0x5A);  // the bytes after the row stay untouched
            span.destination = out.data();
            kernels->composeChannels(span);
            for (size_t j = 0; j < out.size(); ++j)
                ASSERT_EQ(out[j], expected[j]) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << ", pixel "
                                               << j / size_t(c.bytesPerPixel) << ", byte " << j % size_t(c.bytesPerPixel);
        }
    }
}

// The bilinear sample at (y + dy / 64, x + dx / 64) as the per-pixel shader takes it: the cell clamped to the inner
// pixels (then into the plane), its right and lower neighbours clamped to the last column and row.
void LiteralDisplacedSample(const std::vector<uint8_t>& plane, int W, int H, int y, int x, int dy, int dx,
                            uint8_t out[3]) {
    auto clampCell = [](int v, int size) { return std::min(std::max(std::min(std::max(v, 1), size - 2), 0), size - 1); };
    const int floorX = dx >= 0 ? dx / 64 : -((-int64_t(dx) + 63) / 64);
    const int floorY = dy >= 0 ? dy / 64 : -((-int64_t(dy) + 63) / 64);
    const int fx = dx - 64 * floorX, fy = dy - 64 * floorY;
    const int col = clampCell(x + floorX, W), row = clampCell(y + floorY, H);
    const int col1 = std::min(col + 1, W - 1), row1 = std::min(row + 1, H - 1);
    auto at = [&](int r, int c, int k) { return int(plane[(size_t(r) * W + c) * 3 + k]); };
    for (int k = 0; k < 3; ++k)
        out[k] = uint8_t(((64 - fx) * (64 - fy) * at(row, col, k) + fx * (64 - fy) * at(row, col1, k) +
                          (64 - fx) * fy * at(row1, col, k) + fx * fy * at(row1, col1, k)) /
                         4096);
}

TEST(DisplacedSampleKernel, BothBuildsSampleAsTheLiteralFormOnEverySize) {
    struct Size {
        int width, height;
    };
    // Lines of one and two pixels, the smallest plane with inner pixels, and widths around the vector widths.
    const Size sizes[] = {{1, 1}, {2, 3}, {3, 2}, {1, 5}, {3, 1}, {3, 3}, {7, 4}, {8, 2}, {9, 9}, {16, 3}, {17, 5}, {35, 6}};
    std::mt19937 random(7);
    for (const Size size : sizes) {
        const int W = size.width, H = size.height;
        SCOPED_TRACE(testing::Message() << W << " x " << H);
        // 3 bytes a pixel and the one readable byte after them that the span allows.
        std::vector<uint8_t> plane(size_t(W) * H * 3 + 1);
        for (uint8_t& v : plane) v = uint8_t(random());
        plane[0] = 255;  // the extremes of the channel values
        plane[plane.size() - 2] = 0;
        std::uniform_int_distribution<int> near(-(W + H + 3) * 64, (W + H + 3) * 64);
        std::uniform_int_distribution<int> fraction(0, 63);
        for (int y = 0; y < H; ++y) {
            // Per column: no displacement, whole pixels, fractions only, random ones around the plane, and the
            // extremes of the 32-bit range.
            std::vector<int32_t> dy(size_t(W) + 40), dx(dy.size());
            const int n = int(dy.size());
            for (int i = 0; i < n; ++i) {
                switch (i % 8) {
                    case 0: dy[i] = dx[i] = 0; break;
                    case 1: dy[i] = 64 * (i % 5 - 2), dx[i] = -64 * (i % 7 - 3); break;
                    case 2: dy[i] = fraction(random), dx[i] = fraction(random); break;
                    case 3: dy[i] = i % 2 ? INT32_MAX : INT32_MIN, dx[i] = i % 3 ? INT32_MIN : INT32_MAX; break;
                    default: dy[i] = near(random), dx[i] = near(random);
                }
            }
            std::vector<uint8_t> expected(size_t(n) * 3);
            for (int x = 0; x < n; ++x)
                LiteralDisplacedSample(plane, W, H, y, x, dy[size_t(x)], dx[size_t(x)], &expected[size_t(x) * 3]);
            for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
                if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
                const std::string build = kernels == &Avx2RowKernels() ? "AVX2" : "baseline";
                // Every length up to n: each end of the row in the vector loop and in the tail.
                for (const int length : {n, n - 1, n - 7, W}) {
                    std::vector<uint8_t> out[3];
                    for (auto& channel : out) channel.assign(size_t(n), 0xAA);
                    const DisplacedSampleSpan span{length, y, W, H, plane.data(), dy.data(), dx.data(),
                                                   {out[0].data(), out[1].data(), out[2].data()}};
                    kernels->displacedSamples(span);
                    for (int x = 0; x < n; ++x)
                        for (int k = 0; k < 3; ++k)
                            ASSERT_EQ(out[k][size_t(x)], x < length ? expected[size_t(x) * 3 + k] : 0xAA)
                                << build << ", row " << y << ", column " << x << ", channel " << k << ", length "
                                << length << ", dy " << dy[size_t(x)] << ", dx " << dx[size_t(x)];
                }
            }
        }
    }
}

}  // namespace
}  // namespace velquor
