// The blur spans of both instruction-set builds against the literal weighted sum and its truncated double quotient,
// on random lines and on constant ones (whose sums are exact multiples of the divisor, positive and negative), for divisors
// small, odd, large and beyond the range that the kernels divide without a division instruction, and for weights
// inside and beyond 16 bits; spans of every length around the vector chunks, taps a tile row apart, the engine's own
// kernels, and the values at the ends of their ranges under every divisor the float quotient takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/gauss_blur.h"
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

// Both builds' spans of one line against the literal form.
template <typename T>
void ExpectLiteral(const std::vector<T>& in, ptrdiff_t stride, int x0, int x1, const std::vector<int32_t>& kernel,
                   int reach, int64_t divisor) {
    const std::vector<int32_t> want = Literal(in, stride, x0, x1, kernel, reach, divisor);
    for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
        if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
        std::vector<int32_t> out(size_t(x1), 0);
        if (sizeof(T) == 1)
            kernels->blurSpanBytes(reinterpret_cast<const uint8_t*>(in.data()), stride, x0, x1, kernel.data(), reach,
                                   divisor, out.data());
        else
            kernels->blurSpanShorts(reinterpret_cast<const int16_t*>(in.data()), stride, x0, x1, kernel.data(), reach,
                                    divisor, out.data());
        ASSERT_EQ(out, want) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << (sizeof(T) == 1 ? " bytes" : " shorts")
                             << " x " << x0 << ".." << x1 << " stride " << stride << " reach " << reach << " divisor "
                             << divisor;
        // Stored as the values' type: T(quotient), whether or not it fits.
        std::vector<T> narrow(size_t(x1), T(0)), wantNarrow(size_t(x1), T(0));
        for (int x = x0; x < x1; ++x) wantNarrow[size_t(x)] = T(want[size_t(x)]);
        if (sizeof(T) == 1)
            kernels->blurSpanToBytes(reinterpret_cast<const uint8_t*>(in.data()), stride, x0, x1, kernel.data(), reach,
                                     divisor, reinterpret_cast<uint8_t*>(narrow.data()));
        else
            kernels->blurSpanToShorts(reinterpret_cast<const int16_t*>(in.data()), stride, x0, x1, kernel.data(), reach,
                                      divisor, reinterpret_cast<int16_t*>(narrow.data()));
        ASSERT_EQ(narrow, wantNarrow) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline") << " narrowed x " << x0
                                      << ".." << x1 << " stride " << stride << " reach " << reach << " divisor "
                                      << divisor;
    }
}

// The weights of the engine's blur for sigma, offsets -reach .. reach.
std::vector<int32_t> GaussWeights(double sigma, int& reach) {
    GaussBlur blur;
    blur.configure(sigma, 1, 1, BlurCacheKey());
    reach = GaussBlur::kCentre - blur.start;
    return std::vector<int32_t>(blur.kernel + blur.start, blur.kernel + blur.end);
}

template <typename T>
std::vector<T> RandomLine(size_t n, std::mt19937& random) {
    std::uniform_int_distribution<int> value(sizeof(T) == 1 ? 0 : -32768, sizeof(T) == 1 ? 255 : 32767);
    std::vector<T> line(n);
    for (T& v : line) v = T(value(random));
    return line;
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
        ExpectLiteral(bytes, 1, x0, x1, kernel, c.reach, divisor);
        ExpectLiteral(shorts, 1, x0, x1, kernel, c.reach, divisor);
    }
}


// Every span length from 1 past two chunks (the last chunk overlaps the one before it), with the engine's kernels
// (reach 1 to 40 and more) and their full divisors, the divisors of positions whose outer taps fall beyond a line end
// (the values there are zeros), the raw sums (divisor 1) and an odd divisor the float quotient does not take; random
// values over the whole range of each type.
TEST(BlurSpanKernels, EveryLengthWithTheEngineKernels) {
    std::mt19937 random(11);
    for (double sigma : {0.01, 2.0, 9.0, 20.0, 39.0, 103.0, 190.0}) {
        int reach = 0;
        const std::vector<int32_t> kernel = GaussWeights(sigma, reach);
        int64_t full = 1;
        for (int32_t w : kernel) full += w;
        std::vector<uint8_t> bytes = RandomLine<uint8_t>(size_t(2 * reach + 80), random);
        std::vector<int16_t> shorts = RandomLine<int16_t>(size_t(2 * reach + 80), random);
        // Zeros before the line's start: the cut divisor 1 + the weights of offsets -reach/2 .. reach.
        std::fill_n(bytes.begin(), reach - reach / 2, uint8_t(0));
        std::fill_n(shorts.begin(), reach - reach / 2, int16_t(0));
        int64_t cut = full;
        for (int i = 0; i < reach - reach / 2; ++i) cut -= kernel[size_t(i)];
        for (int64_t divisor : {full, cut, int64_t(1), int64_t(40001)}) {
            for (int n = 1; n <= 80; ++n) {
                SCOPED_TRACE(testing::Message() << "sigma " << sigma << " length " << n);
                ExpectLiteral(bytes, 1, reach, reach + n, kernel, reach, divisor);
                ExpectLiteral(shorts, 1, reach, reach + n, kernel, reach, divisor);
            }
        }
    }
}

// Down the columns of a tile: the taps lie a tile row apart (64 elements for gradients, 64 x 3 for the background)
// and one span covers several rows.
TEST(BlurSpanKernels, TapsATileRowApart) {
    std::mt19937 random(12);
    struct Tile {
        int reach;
        double sigma;
        int rows;
    };
    for (const Tile& t : {Tile{1, 0.5, 3}, Tile{7, 39.0, 9}, Tile{18, 103.0, 2}}) {
        int reach = 0;
        const std::vector<int32_t> kernel = GaussWeights(t.sigma, reach);
        int64_t full = 1;
        for (int32_t w : kernel) full += w;
        for (int tw : {64, 192, 21}) {
            SCOPED_TRACE(testing::Message() << "sigma " << t.sigma << " tile row " << tw);
            const size_t size = size_t(t.rows + 2 * reach) * size_t(tw);
            const std::vector<uint8_t> bytes = RandomLine<uint8_t>(size, random);
            const std::vector<int16_t> shorts = RandomLine<int16_t>(size, random);
            const int x0 = reach * tw, x1 = (reach + t.rows) * tw;
            ExpectLiteral(bytes, tw, x0, x1, kernel, reach, full);
            ExpectLiteral(shorts, tw, x0, x1, kernel, reach, full);
            ExpectLiteral(shorts, tw, x0, x1, kernel, reach, 1);
        }
    }
}

// The float quotient at the ends of its range: for every divisor c from 2 to 32767 a kernel whose weights add up to
// c - 1 on lines of the largest and smallest values (and values next to them) gives the largest sums |a| = 32768 (c
// - 1) and 255 (c - 1), and their neighbours, whose quotients lie next to whole numbers.
TEST(BlurSpanKernels, QuotientsOfTheExtremesForEveryDivisor) {
    const int len = 34;
    std::vector<int16_t> shorts(len);
    std::vector<uint8_t> bytes(len);
    for (int i = 0; i < len; ++i) {
        static const int16_t kShorts[] = {-32768, 32767, -32767, 32766, 0, -1, 1};
        static const uint8_t kBytes[] = {255, 0, 254, 1, 255, 255, 128};
        shorts[size_t(i)] = kShorts[(i * 5 / 3) % 7];
        bytes[size_t(i)] = kBytes[(i * 5 / 3) % 7];
    }
    const std::vector<int16_t> lowest(len, int16_t(-32768)), highest(len, int16_t(32767));
    const std::vector<uint8_t> full(len, uint8_t(255));
    for (int c = 2; c <= 32767; ++c) {
        // Reach 1: the centre takes the rest of c - 1 after the two side weights.
        const int side = (c - 1) / 3;
        const std::vector<int32_t> kernel = {side, c - 1 - 2 * side, side};
        ExpectLiteral(lowest, 1, 1, len - 1, kernel, 1, c);
        ExpectLiteral(highest, 1, 1, len - 1, kernel, 1, c);
        ExpectLiteral(shorts, 1, 1, len - 1, kernel, 1, c);
        ExpectLiteral(full, 1, 1, len - 1, kernel, 1, c);
        ExpectLiteral(bytes, 1, 1, len - 1, kernel, 1, c);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace velquor
