#pragma once
#include <cstdint>

namespace velquor {

// Colour statistics of a texture image as a record header stores them (24 bytes):
//   0-2 max R,G,B   3 zero   4-6 max V,H,S   7 zero
//   8-10 mean R,G,B 11 zero  12-14 mean V,H,S (low 8 bits) 15 zero
//   16-18 min R,G,B 19 255   20-22 min V,H,S 23 255
// Only the mean red, green and blue are consumed (by the renderer); the rest is carried along.
struct ColourStats {
    uint8_t bytes[24] = {};

    uint8_t meanRed() const { return bytes[8]; }
    uint8_t meanGreen() const { return bytes[9]; }
    uint8_t meanBlue() const { return bytes[10]; }
    // Mean red + mean green + mean blue (0-765), what the renderer centres the texture brightness on.
    int meanSum() const { return int(bytes[8]) + bytes[9] + bytes[10]; }
};

// Statistics of the "default raw" placeholder: every byte 128 but the mean green and blue, which are 64.
ColourStats PlaceholderColourStats();

// Collects the statistics pixel by pixel. Minima and maxima are compared as integers against the stored bytes and
// kept by their low 8 bits, which matters only for the hue (-255..1279).
class ColourStatsAccumulator {
public:
    ColourStatsAccumulator();
    void add(uint8_t r, uint8_t g, uint8_t b);
    // Means are the sums divided by pixelCount (truncating); an empty image leaves them 0.
    ColourStats finish(uint64_t pixelCount) const;

private:
    ColourStats stats_;
    int64_t sum_[6] = {};
};

}  // namespace velquor
