#pragma once
// The classic C runtime generator: 32-bit state, values 0 .. 32767.
#include <cstdint>

namespace velquor {
namespace reference {

class RefCrtRandom {
public:
    void seed(uint32_t s) { state_ = s; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }
    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 1;
};

}  // namespace reference
}  // namespace velquor
