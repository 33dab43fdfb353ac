#pragma once
#include <cstdint>
#include <vector>

namespace velquor {

// Buffers one thread reuses from band to band of the row-wise passes (kept by the engine, one set per thread, so
// that large bands do not allocate and touch fresh memory each time).
struct BandScratch {
    std::vector<uint8_t> result8;    // blurred values before they are written back (bytes)
    std::vector<int16_t> result16;   // the same for gradients
    std::vector<uint8_t> padded8;    // a line end padded with zeros (bytes)
    std::vector<int16_t> padded16;   // the same for gradients
    std::vector<int32_t> sums;
    std::vector<int64_t> running;    // running sums of the kernel weights
    std::vector<uint8_t> tile8;      // a tile of columns between rows of zeros (second blur halves)
    std::vector<int16_t> tile16;
    std::vector<int16_t> mini;       // heights around the border columns
    std::vector<int8_t> miniResidual;  // and their residuals (16-bit renders)
    std::vector<int32_t> miniS;
    std::vector<int16_t> miniU, miniV;
    std::vector<uint8_t> samples[3];  // composition: the displaced background samples
    std::vector<int32_t> shading, weight, dy, dx;
    std::vector<uint8_t> pattern[3];                       // background: the pattern's samples of a row
    std::vector<int32_t> hue, saturation, value;
    std::vector<int32_t> textureU, textureV, textureBrightness;  // heights: the surface texture along a row

    template <typename T>
    std::vector<T>& padded();
    template <typename T>
    std::vector<T>& tile();
    template <typename T>
    std::vector<T>& result();
};

template <>
inline std::vector<uint8_t>& BandScratch::padded<uint8_t>() { return padded8; }
template <>
inline std::vector<int16_t>& BandScratch::padded<int16_t>() { return padded16; }
template <>
inline std::vector<uint8_t>& BandScratch::tile<uint8_t>() { return tile8; }
template <>
inline std::vector<int16_t>& BandScratch::tile<int16_t>() { return tile16; }
template <>
inline std::vector<uint8_t>& BandScratch::result<uint8_t>() { return result8; }
template <>
inline std::vector<int16_t>& BandScratch::result<int16_t>() { return result16; }

}  // namespace velquor
