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
          fx_(size_t(n)), weights_(size_t(n)) {
        for (int x = 0; x < n; ++x) {
            int c0, c1, f;
            Tap(u[x], width, c0, c1, f);
            offset0_[size_t(x)] = c0 * bytesPerPixel;
            offset1_[size_t(x)] = c1 * bytesPerPixel;
            fx_[size_t(x)] = int16_t(f);
            weights_[size_t(x)] = int32_t(uint32_t(f) << 16 | uint32_t(64 - f));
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
        int x = 0;
#if defined(__SSE2__)
        // Four-byte loads hold a texel's three channels; with three bytes per texel the last texel of the last row
        // has no fourth byte to read.
        if (bytesPerPixel_ == 4 || (bytesPerPixel_ == 3 && row + 1 < height_)) x = computeFours(line, row);
#endif
        const uint8_t* texels = pixels_ + size_t(row) * size_t(rowStride_);
        int16_t* red = line.channel[0].data();
        int16_t* green = line.channel[1].data();
        int16_t* blue = line.channel[2].data();
        for (; x < n_; ++x) {
            const uint8_t* p0 = texels + offset0_[size_t(x)];
            const uint8_t* p1 = texels + offset1_[size_t(x)];
            const int f = fx_[size_t(x)], g = 64 - f;
            red[x] = int16_t(g * p0[0] + f * p1[0]);
            green[x] = int16_t(g * p0[1] + f * p1[1]);
            blue[x] = int16_t(g * p0[2] + f * p1[2]);
        }
        line.row = row;
    }

#if defined(__SSE2__)
    // The line's columns in fours: each column's two texels as pairs of words weighted by (64 - fx, fx) in one
    // multiply-add, the four columns' (red, green, blue, spare) transposed into the channels. Returns the columns
    // done.
    int computeFours(Line& line, int row) const {
        const uint8_t* texels = pixels_ + size_t(row) * size_t(rowStride_);
        const int32_t* offset0 = offset0_.data();
        const int32_t* offset1 = offset1_.data();
        const __m128i zero = _mm_setzero_si128();
        auto column = [&](int x, __m128i weights) {
            int32_t a, b;
            __builtin_memcpy(&a, texels + offset0[x], 4);
            __builtin_memcpy(&b, texels + offset1[x], 4);
            const __m128i pairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)), zero);
            return _mm_madd_epi16(pairs, weights);  // red, green, blue, spare
        };
        int x = 0;
        for (; x + 4 <= n_; x += 4) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights_.data() + x));
            const __m128i c0 = column(x, _mm_shuffle_epi32(w, _MM_SHUFFLE(0, 0, 0, 0)));
            const __m128i c1 = column(x + 1, _mm_shuffle_epi32(w, _MM_SHUFFLE(1, 1, 1, 1)));
            const __m128i c2 = column(x + 2, _mm_shuffle_epi32(w, _MM_SHUFFLE(2, 2, 2, 2)));
            const __m128i c3 = column(x + 3, _mm_shuffle_epi32(w, _MM_SHUFFLE(3, 3, 3, 3)));
            const __m128i t0 = _mm_unpacklo_epi32(c0, c1), t1 = _mm_unpacklo_epi32(c2, c3);  // r0 r1 g0 g1, r2 r3 g2 g3
            const __m128i t2 = _mm_unpackhi_epi32(c0, c1), t3 = _mm_unpackhi_epi32(c2, c3);  // b0 b1 . ., b2 b3 . .
            const __m128i redGreen = _mm_packs_epi32(_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1));
            const __m128i blue = _mm_packs_epi32(_mm_unpacklo_epi64(t2, t3), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line.channel[0].data() + x), redGreen);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line.channel[1].data() + x), _mm_srli_si128(redGreen, 8));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(line.channel[2].data() + x), blue);
        }
        return x;
    }
#endif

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
    std::vector<int32_t> weights_;  // (64 - fx) in the low word, fx in the high word
    Line lines_[2];
};

}  // namespace velquor
