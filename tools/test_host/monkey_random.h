#pragma once
// The monkey's random numbers: splitmix64, small and fully specified, so that a seed gives the same actions with
// every compiler, library and architecture.
#include <cstdint>

namespace testhost {

class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [0, n); 0 when n is 0. The modulo's bias is irrelevant for choosing actions.
    uint32_t below(uint32_t n) { return n == 0 ? 0 : uint32_t(next() % n); }
    // A number in [lo, hi].
    int between(int lo, int hi) { return hi <= lo ? lo : lo + int(below(uint32_t(hi - lo + 1))); }
    bool percent(int p) { return int(below(100)) < p; }

    // The seed of run `run` of a monkey seeded with `seed`: independent of how many numbers earlier runs drew.
    static uint64_t RunSeed(uint64_t seed, int run) {
        MonkeyRandom r(seed ^ (uint64_t(uint32_t(run)) * 0xD1B54A32D192ED03ull));
        return r.next();
    }

private:
    uint64_t state_;
};

}  // namespace testhost
