// The blur spans of both instruction-set builds against the literal weighted sum and its truncated double quotient,
// on random lines and on constant ones (whose sums are exact multiples of the divisor, positive and negative), for divisors
// small, odd, large and beyond the range that the kernels divide without a division instruction, and for weights
// inside and beyond 16 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/row_kernels.h"

namespace velquor {
namespace {

template <typename T>
std::vector<int32_t> Literal(const std::vector<T>& in, ptrdiff_t stride, int x0, int x1, const std::vector<int32_t>& kernel,
                             int reach, int64_t divisor) {
    std::vector<int32_t> out(static_cast<size_t>(x1));
    for (int x = x0; x < x1; ++x) {
        int64_t sum = 0;
        for (int d = -reach; d <= reach; ++d) sum += int64_t(kernel[size_t(reach + d)]) * in[size_t(x + d * stride)];
        out[size_t(x)] = int32_t(double(int32_t(sum)) / double(divisor));
    }
    return out;
}

struct Case {
    const char* name;
    int reach;
    int weight;          // the centre weight; the others fall off from it
    int64_t divisor;     // 0: 1 + the sum of the weights; -1: the sum (constant lines then divide exactly)
    int fill;            // -1: random values; else every value this
};

TEST(BlurSpanKernels, BothBuildsGiveTheLiteralQuotients) {
    const Case cases[] = {
        {"narrow, full divisor", 2, 40, 0, -1},
        {"wide, full divisor", 40, 90, 0, -1},
        {"divisor one (the raw sums)", 7, 13, 1, -1},
        {"odd divisor, values at the top", 12, 77, 997, 255},
        {"divisor beyond the fast range", 5, 60, int64_t(1) << 31, -1},
        {"weights beyond 16 bits", 4, 40000, 0, -1},
        {"exact multiples 1", 3, 97, -1, 255},
        {"exact multiples 2", 9, 50, -1, 251},
        {"exact multiples 3", 17, 113, -1, 199},
        {"exact multiples 4", 30, 61, -1, 255},
    };
    std::mt19937 random(7);
    const int len = 613;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> kernel(size_t(2 * c.reach + 1));
        int64_t sum = 0;
        for (int d = -c.reach; d <= c.reach; ++d) {
            kernel[size_t(c.reach + d)] = c.weight * (c.reach + 1 - (d < 0 ? -d : d)) / (c.reach + 1) + 1;
            sum += kernel[size_t(c.reach + d)];
        }
        const int64_t divisor = c.divisor > 0 ? c.divisor : c.divisor < 0 ? sum : 1 + sum;
        std::vector<uint8_t> bytes(len);
        std::vector<int16_t> shorts(len);
        std::uniform_int_distribution<int> byte(0, 255), word(-4096, 4096);
        for (int i = 0; i < len; ++i) {
            bytes[size_t(i)] = uint8_t(c.fill >= 0 ? c.fill : byte(random));
            shorts[size_t(i)] = int16_t(c.fill >= 0 ? -13 * c.fill : word(random));
        }
        const int x0 = c.reach, x1 = len - c.reach;
        const std::vector<int32_t> wantBytes = Literal(bytes, 1, x0, x1, kernel, c.reach, divisor);
        const std::vector<int32_t> wantShorts = Literal(shorts, 1, x0, x1, kernel, c.reach, divisor);
        for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
            if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
            std::vector<int32_t> out(size_t(x1), 0);
            kernels->blurSpanBytes(bytes.data(), 1, x0, x1, kernel.data(), c.reach, divisor, out.data());
            EXPECT_EQ(out, wantBytes) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << " bytes";
            std::fill(out.begin(), out.end(), 0);
            kernels->blurSpanShorts(shorts.data(), 1, x0, x1, kernel.data(), c.reach, divisor, out.data());
            EXPECT_EQ(out, wantShorts) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << " shorts";
        }
    }
}

}  // namespace
}  // namespace velquor
