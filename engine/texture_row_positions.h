#pragma once
// The surface texture's wrapped positions along one image row in 32-bit lanes. The mapping's 64-bit form is
//   nu = (cosineU[x] + sineV) / 1024 + offsetU,  nv = (cosineV - sineU[x]) / 1024 + offsetV  (truncating division)
// wrapped by 64 Wt and 64 Ht. The products with the column coordinate are monotone in x (the coordinate is, and each
// product has one factor per row), so the row's extremes are at its two ends: where the sums there lie in the int32
// range and the positions in [0, 2^31), every column's do, and the low 32 bits of each term give the exact result.
#include <cstdint>

#include "engine/fast_divide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velquor {

struct TextureRowTerms {
    const int64_t* cosineU;  // cosine x u of each column, monotone in x
    const int64_t* sineU;    // sine x u of each column, monotone in x
    int width;
    int64_t sineV, cosineV;     // the row's products with its coordinate v
    int64_t offsetU, offsetV;   // 32 Wt + 65536 Wt and 32 Ht + 65536 Ht
};

namespace texture_row_detail {

// Whether (lo .. hi) / 1024 + offset stays in [0, 2^31) with lo and hi in the int32 range.
inline bool Fits32(int64_t lo, int64_t hi, int64_t offset) {
    return lo >= INT32_MIN && hi <= INT32_MAX && lo / 1024 + offset >= 0 && hi / 1024 + offset < (int64_t(1) << 31);
}

// trunc(a / 1024) + offset, wrapped, in 32-bit arithmetic (every intermediate value modulo 2^32 is exact).
inline int32_t Wrapped32(uint32_t a, uint32_t offset, const Divider& wrap) {
    const int32_t s = int32_t(a);
    const int32_t q = (s + ((s >> 31) & 1023)) >> 10;
    return int32_t(wrap.remainder(uint32_t(q) + offset));
}

#if defined(__SSE2__)
// The low 32 bits of four consecutive int64 values.
inline __m128i Low32(const int64_t* p) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    return _mm_unpacklo_epi64(_mm_shuffle_epi32(a, _MM_SHUFFLE(3, 1, 2, 0)), _mm_shuffle_epi32(b, _MM_SHUFFLE(3, 1, 2, 0)));
}

inline __m128i TruncateBy1024(__m128i a) {
    return _mm_srai_epi32(_mm_add_epi32(a, _mm_srli_epi32(_mm_srai_epi32(a, 31), 22)), 10);
}

// Divider::remainder for four n < 2^31: the multiplier is 2^32 + low, so n m >> shift = (n + hi32(n low)) >> (shift
// - 32), where n + hi32(n low) < 2^32; the quotient times the divisor is at most n, so its high half is zero.
struct WrapLanes {
    __m128i low, divisor, shift;
    explicit WrapLanes(const Divider& d)
        : low(_mm_set1_epi32(int32_t(uint32_t(d.multiplier())))),
          divisor(_mm_set1_epi32(int32_t(d.divisor()))),
          shift(_mm_cvtsi32_si128(d.shift() - 32)) {}
    __m128i remainder(__m128i n) const {
        const __m128i oddLanes = _mm_set_epi32(-1, 0, -1, 0);
        const __m128i even = _mm_mul_epu32(n, low), odd = _mm_mul_epu32(_mm_srli_epi64(n, 32), low);
        const __m128i high = _mm_or_si128(_mm_srli_epi64(even, 32), _mm_and_si128(odd, oddLanes));
        const __m128i q = _mm_srl_epi32(_mm_add_epi32(n, high), shift);
        const __m128i qdEven = _mm_mul_epu32(q, divisor), qdOdd = _mm_mul_epu32(_mm_srli_epi64(q, 32), divisor);
        const __m128i qd = _mm_or_si128(qdEven, _mm_slli_epi64(qdOdd, 32));
        return _mm_sub_epi32(n, qd);
    }
};
#endif

}  // namespace texture_row_detail

// Writes the wrapped positions of the row's columns to u and v and returns true, or returns false (nothing written)
// when the row leaves the 32-bit range; the caller then takes the 64-bit form. The dividers divide by 64 Wt and
// 64 Ht.
inline bool TextureRowPositions32(const TextureRowTerms& t, const Divider& wrapU, const Divider& wrapV, int32_t* u,
                                  int32_t* v) {
    using namespace texture_row_detail;
    const int W = t.width;
    if (W <= 0) return true;
    const int64_t c0 = t.cosineU[0], c1 = t.cosineU[W - 1], s0 = t.sineU[0], s1 = t.sineU[W - 1];
    const int64_t cLo = c0 < c1 ? c0 : c1, cHi = c0 < c1 ? c1 : c0;
    const int64_t sLo = s0 < s1 ? s0 : s1, sHi = s0 < s1 ? s1 : s0;
    if (!Fits32(cLo + t.sineV, cHi + t.sineV, t.offsetU) || !Fits32(t.cosineV - sHi, t.cosineV - sLo, t.offsetV))
        return false;
    const uint32_t sineV = uint32_t(t.sineV), cosineV = uint32_t(t.cosineV);
    const uint32_t offsetU = uint32_t(t.offsetU), offsetV = uint32_t(t.offsetV);
    int x = 0;
#if defined(__SSE2__)
    const WrapLanes lanesU(wrapU), lanesV(wrapV);
    const __m128i sv = _mm_set1_epi32(int32_t(sineV)), cv = _mm_set1_epi32(int32_t(cosineV));
    const __m128i ou = _mm_set1_epi32(int32_t(offsetU)), ov = _mm_set1_epi32(int32_t(offsetV));
    for (; x + 4 <= W; x += 4) {
        const __m128i nu = _mm_add_epi32(TruncateBy1024(_mm_add_epi32(Low32(t.cosineU + x), sv)), ou);
        const __m128i nv = _mm_add_epi32(TruncateBy1024(_mm_sub_epi32(cv, Low32(t.sineU + x))), ov);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + x), lanesU.remainder(nu));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x), lanesV.remainder(nv));
    }
#endif
    for (; x < W; ++x) {
        u[x] = Wrapped32(uint32_t(t.cosineU[x]) + sineV, offsetU, wrapU);
        v[x] = Wrapped32(cosineV - uint32_t(t.sineU[x]), offsetV, wrapV);
    }
    return true;
}

}  // namespace velquor
