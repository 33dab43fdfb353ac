#pragma once
#include <cstdint>

namespace velquor {

// Exact unsigned division by an invariant divisor through one multiplication, for dividends below 2^31: with
// 2^l >= d and m = floor(2^(32+l) / d) + 1, n m / 2^(32+l) exceeds n / d by less than 1 / (2d), so the floor is
// the same.
class Divider {
public:
    Divider() = default;
    explicit Divider(uint32_t d) : d_(d) {
        int l = 0;
        while ((uint64_t(1) << l) < d) ++l;
        shift_ = 32 + l;
        m_ = (uint64_t(1) << shift_) / d + 1;
    }
    uint32_t divisor() const { return d_; }
    // m and 32 + l: m lies in (2^32, 2^33), so lanes of 32 bits keep its low half and add n once more.
    uint64_t multiplier() const { return m_; }
    int shift() const { return shift_; }
    // n < 2^31.
    uint32_t divide(uint32_t n) const { return uint32_t((uint64_t(n) * m_) >> shift_); }
    uint32_t remainder(uint32_t n) const { return n - divide(n) * d_; }

private:
    uint64_t m_ = 1;
    int shift_ = 0;
    uint32_t d_ = 1;
};

}  // namespace velquor
