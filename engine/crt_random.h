#pragma once
#include <cstdint>

namespace velquor {

// The classic C runtime generator (state x 214013 + 2531011 modulo 2^32, value = bits 16-30), so that the noise of a
// render is the same sequence in every build, whatever the platform's rand does.
class CrtRandom {
public:
    static constexpr int kMax = 32767;

    void seed(uint32_t value) { state_ = value; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }
    // Advances the state by count draws at once, so that workers can start a row at its place in scan order.
    void skip(uint64_t count) {
        uint32_t mul, add;
        jump(count, mul, add);
        state_ = mul * state_ + add;
    }
    // count draws as one step: the state after them is mul state + add (modulo 2^32), so that several generators
    // can each draw every count-th value of one sequence.
    static void jump(uint64_t count, uint32_t& accMul, uint32_t& accAdd) {
        uint32_t mul = 214013u, add = 2531011u;  // one step: s -> mul s + add
        accMul = 1u;
        accAdd = 0u;
        while (count) {
            if (count & 1) {
                accMul = accMul * mul;
                accAdd = accAdd * mul + add;
            }
            add = add * mul + add;
            mul = mul * mul;
            count >>= 1;
        }
    }
    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 0;
};

}  // namespace velquor
