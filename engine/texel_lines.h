#pragma once
// Bilinear samples of a tiled texture for rows that sample the same texture columns (the background pattern always,
// the surface texture when it is not rotated), through horizontal lines. With w00 = (64 - fx)(64 - fy) and so on,
//   w00 p00 + w10 p10 + w01 p01 + w11 p11 = (64 - fy) L(r0) + fy L(r1),  L(r) = (64 - fx) p(r, c0) + fx p(r, c1),
// so a texel row's line serves every image row that samples it: the rows of a band going down the texture fetch
// each texel row once instead of two texel rows per image row. The integers are those of the row kernels' samples.
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquor {

class TexelLines {
public:
    // The texture (rows of width texels of bytesPerPixel >= 3 bytes) and the n columns' positions, already wrapped
    // into 0 .. 64 width - 1 (1/64 texel, the quarter-texel offset as the slot samples).
    TexelLines(const uint8_t* pixels, int width, int height, int bytesPerPixel, int rowStride, const int32_t* u, int n)
        : pixels_(pixels), height_(height), bytesPerPixel_(bytesPerPixel), rowStride_(rowStride), n_(n), offset0_(size_t(n)), offset1_(size_t(n)),
          fx_(size_t(n)) {
        for (int x = 0; x < n; ++x) {
            int c0, c1, f;
            Tap(u[x], width, c0, c1, f);
            offset0_[size_t(x)] = c0 * bytesPerPixel;
            offset1_[size_t(x)] = c1 * bytesPerPixel;
            fx_[size_t(x)] = int16_t(f);
        }
        for (Line& line : lines_)
            for (std::vector<int16_t>& channel : line.channel) channel.resize(size_t(n));
    }

    // The samples' red, green and blue at the wrapped row position v (0 .. 64 height - 1).
    void samples(int32_t v, uint8_t* red, uint8_t* green, uint8_t* blue) {
        const Pair pair = linesFor(v);
        uint8_t* out[3] = {red, green, blue};
        for (int k = 0; k < 3; ++k) {
            const int16_t* a = pair.top->channel[k].data();
            const int16_t* b = pair.bottom->channel[k].data();
            int x = 0;
#if defined(__SSE2__)
            const __m128i weights = _mm_set1_epi32(int32_t(uint32_t(pair.fy) << 16 | uint32_t(64 - pair.fy)));
            for (; x + 8 <= n_; x += 8) {
                __m128i lo, hi;
                Combine(a + x, b + x, weights, lo, hi);
                const __m128i words = _mm_packs_epi32(lo, hi);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out[k] + x), _mm_packus_epi16(words, words));
            }
#endif
            for (; x < n_; ++x) out[k][x] = uint8_t(((64 - pair.fy) * a[x] + pair.fy * b[x]) >> 12);
        }
    }

    // The samples' brightness (red + green + blue, each channel's sample truncated first) at row position v.
    void brightness(int32_t v, int32_t* out) {
        const Pair pair = linesFor(v);
        const int16_t* a[3] = {pair.top->channel[0].data(), pair.top->channel[1].data(), pair.top->channel[2].data()};
        const int16_t* b[3] = {pair.bottom->channel[0].data(), pair.bottom->channel[1].data(),
                               pair.bottom->channel[2].data()};
        int x = 0;
#if defined(__SSE2__)
        const __m128i weights = _mm_set1_epi32(int32_t(uint32_t(pair.fy) << 16 | uint32_t(64 - pair.fy)));
        for (; x + 8 <= n_; x += 8) {
            __m128i sumLo = _mm_setzero_si128(), sumHi = _mm_setzero_si128();
            for (int k = 0; k < 3; ++k) {
                __m128i lo, hi;
                Combine(a[k] + x, b[k] + x, weights, lo, hi);
                sumLo = _mm_add_epi32(sumLo, lo);
                sumHi = _mm_add_epi32(sumHi, hi);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sumLo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), sumHi);
        }
#endif
        for (; x < n_; ++x) {
            int32_t sum = 0;
            for (int k = 0; k < 3; ++k) sum += ((64 - pair.fy) * a[k][x] + pair.fy * b[k][x]) >> 12;
            out[x] = sum;
        }
    }

private:
    struct Line {
        int row = -1;
        std::vector<int16_t> channel[3];  // (64 - fx) p(row, c0) + fx p(row, c1): at most 64 x 255
    };
    struct Pair {
        const Line* top;
        const Line* bottom;
        int fy;
    };

    // The two neighbours and the fraction of a wrapped position on a tiled axis of size texels.
    static void Tap(int32_t position, int size, int& i0, int& i1, int& f) {
        const int32_t s = position - 16;
        i0 = s < 0 ? size - 1 : (s >> 6);
        i1 = i0 + 1 == size ? 0 : i0 + 1;
        f = int(s & 63);
    }

#if defined(__SSE2__)
    // (64 - fy) a + fy b for eight columns, truncated by 4096, as two sets of four int32.
    static void Combine(const int16_t* a, const int16_t* b, __m128i weights, __m128i& lo, __m128i& hi) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        lo = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), weights), 12);
        hi = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), weights), 12);
    }
#endif

    void compute(Line& line, int row) {
        if (bytesPerPixel_ == 4)
            computeLine<4>(line, row);
        else if (bytesPerPixel_ == 3)
            computeLine<3>(line, row);
        else
            computeLine<0>(line, row);
        line.row = row;
    }

    // kBytes: the texel size when known at compile time (3 or 4), 0 otherwise.
    template <int kBytes>
    void computeLine(Line& line, int row) const {
        const uint8_t* __restrict texels = pixels_ + size_t(row) * size_t(rowStride_);
        const int32_t* __restrict offset0 = offset0_.data();
        const int32_t* __restrict offset1 = offset1_.data();
        const int16_t* __restrict fx = fx_.data();
        int16_t* __restrict red = line.channel[0].data();
        int16_t* __restrict green = line.channel[1].data();
        int16_t* __restrict blue = line.channel[2].data();
        for (int x = 0; x < n_; ++x) {
            const uint8_t* p0 = texels + offset0[x];
            const uint8_t* p1 = texels + offset1[x];
            const int f = fx[x], g = 64 - f;
            red[x] = int16_t(g * p0[0] + f * p1[0]);
            green[x] = int16_t(g * p0[1] + f * p1[1]);
            blue[x] = int16_t(g * p0[2] + f * p1[2]);
        }
    }

    Line* find(int row) {
        for (Line& line : lines_)
            if (line.row == row) return &line;
        return nullptr;
    }

    // The lines of the texel rows that position v falls between, computed where not already held.
    Pair linesFor(int32_t v) {
        int r0, r1, fy;
        Tap(v, height_, r0, r1, fy);
        Line* top = find(r0);
        Line* bottom = find(r1);
        if (!top) {
            top = bottom == &lines_[0] ? &lines_[1] : &lines_[0];
            compute(*top, r0);
        }
        if (!bottom) {
            bottom = top == &lines_[0] ? &lines_[1] : &lines_[0];
            compute(*bottom, r1);
        }
        return Pair{top, bottom, fy};
    }

    const uint8_t* pixels_;
    int height_, bytesPerPixel_, rowStride_, n_;
    std::vector<int32_t> offset0_, offset1_;
    std::vector<int16_t> fx_;
    Line lines_[2];
};

}  // namespace velquor
