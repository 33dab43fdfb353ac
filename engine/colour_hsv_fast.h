#pragma once
// rgbToHsv with its divisions by the colour's maximum and range replaced by multiplications (exact for these
// operands); the same results as rgbToHsv for every colour.
#include <cstdint>

#include "base/colour_hsv.h"
#include "engine/fast_divide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquor {

class FastHsv {
public:
    FastHsv() {
        for (int d = 1; d < 256; ++d) divider_[d] = Divider(uint32_t(d));
    }
    Hsv rgbToHsv(int r, int g, int b) const {
        const int M = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const int m = r < g ? (r < b ? r : b) : (g < b ? g : b);
        if (M == 0 || M == m) return {0, 0, M};
        const int delta = M - m;
        const Divider& byDelta = divider_[delta];
        const int saturation = int(divider_[M].divide(uint32_t(delta * 255)));
        const int f = int(byDelta.divide(uint32_t((M - g) * 255)));
        const int k = int(byDelta.divide(uint32_t((M - b) * 255)));
        int hue;
        if (r == M)
            hue = k - f;
        else if (g == M)
            hue = int(byDelta.divide(uint32_t((M - r) * 255))) - k + 512;
        else
            hue = f - int(byDelta.divide(uint32_t((M - r) * 255))) + 1024;
        return {hue, saturation, M};
    }

private:
    Divider divider_[256];
};

// The background's correction of a row in hue, saturation and value form: hue + shift and scale x saturation / 50
// (truncated). Saturations are 0-255; with |scale| below 2^16 the product stays below 2^24 in magnitude, where the
// truncated single-precision quotient is the integer one, so four columns go at once.
inline void CorrectHueSaturation(int32_t* hue, int32_t* saturation, int n, int32_t shift, int32_t scale) {
    int x = 0;
#if defined(__SSE2__)
    if (scale > -65536 && scale < 65536) {
        const __m128i shifts = _mm_set1_epi32(shift);
        const __m128 scales = _mm_set1_ps(float(scale)), fifty = _mm_set1_ps(50.0f);
        for (; x + 4 <= n; x += 4) {
            __m128i* h = reinterpret_cast<__m128i*>(hue + x);
            __m128i* s = reinterpret_cast<__m128i*>(saturation + x);
            _mm_storeu_si128(h, _mm_add_epi32(_mm_loadu_si128(h), shifts));
            const __m128 product = _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(s)), scales);
            _mm_storeu_si128(s, _mm_cvttps_epi32(_mm_div_ps(product, fifty)));
        }
    }
#endif
    for (; x < n; ++x) {
        hue[x] += shift;
        saturation[x] = scale * saturation[x] / 50;
    }
}

}  // namespace velquor
