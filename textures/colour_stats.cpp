#include "textures/colour_stats.h"

#include <cstring>

#include "base/colour_hsv.h"

namespace velquor {

namespace {
// Stored bytes: 0 max RGB, 4 max VHS, 8 mean RGB, 12 mean VHS, 16 min RGB, 20 min VHS.
constexpr int kMaxRgb = 0, kMeanRgb = 8, kMinRgb = 16;
}  // namespace

ColourStats PlaceholderColourStats() {
    ColourStats s;
    std::memset(s.bytes, 128, sizeof s.bytes);
    s.bytes[9] = 64;
    s.bytes[10] = 64;
    return s;
}

ColourStatsAccumulator::ColourStatsAccumulator() {
    std::memset(stats_.bytes, 0, 8);
    std::memset(stats_.bytes + 16, 255, 8);
}

void ColourStatsAccumulator::add(uint8_t r, uint8_t g, uint8_t b) {
    const Hsv hsv = rgbToHsv(r, g, b);
    const int q[6] = {r, g, b, hsv.value, hsv.hue, hsv.saturation};
    for (int i = 0; i < 6; ++i) {
        int slot = i < 3 ? i : i + 1;  // R G B at 0-2, V H S at 4-6 of each block
        uint8_t& lo = stats_.bytes[kMinRgb + slot];
        uint8_t& hi = stats_.bytes[kMaxRgb + slot];
        if (q[i] < int(lo)) lo = uint8_t(q[i]);
        if (q[i] > int(hi)) hi = uint8_t(q[i]);
        sum_[i] += q[i];
    }
}

ColourStats ColourStatsAccumulator::finish(uint64_t pixelCount) const {
    ColourStats out = stats_;
    for (int i = 0; i < 6; ++i) {
        int slot = i < 3 ? i : i + 1;
        int64_t mean = pixelCount ? sum_[i] / int64_t(pixelCount) : 0;
        out.bytes[kMeanRgb + slot] = uint8_t(mean);
    }
    return out;
}

}  // namespace velquor
