// The composition in both instruction-set builds against its literal forms: the shading factor (64-bit) for
// balances across and beyond the setting's range, means at the ends of the 32-bit range, and shades that clamp the
// factor at both ends, that stay just inside, and that are random over the whole 32-bit range; and the shaded
// channel for every background value and every factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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

TEST(ComposeChannelsKernel, EveryBackgroundValueAndFactorShadeAsTheLiteralForm) {
    const int n = 2551;  // o = 0 .. 2550 along the row; full weight, no mask: the output is the shaded channel
    std::vector<int32_t> o(n), weight(n, 1000);
    for (int i = 0; i < n; ++i) o[size_t(i)] = i;
    std::vector<uint8_t> background(n), source(size_t(n) * 3, 0), out(size_t(n) * 3);
    for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
        if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
        for (int v = 0; v < 256; ++v) {
            std::fill(background.begin(), background.end(), uint8_t(v));
            ComposeSpan span;
            span.n = n;
            for (int k = 0; k < 3; ++k) {
                span.background[k] = background.data();
                span.cutoff[k] = 0;
            }
            span.o = o.data();
            span.weight = weight.data();
            span.mask = nullptr;
            span.source = source.data();
            span.destination = out.data();
            span.bytesPerPixel = 3;
            span.transparent = false;
            kernels->composeChannels(span);
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(out[size_t(i) * 3 + k], LiteralShadedChannel(uint32_t(v), uint32_t(i)))
                        << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << ", value " << v << ", o " << i;
        }
    }
}

}  // namespace
}  // namespace velquor
