#pragma once
// What the row kernels work on: one row (or part of one) of a pass, described by pointers into the planes and the
// per-render constants the kernel needs. The kernels themselves are reached through RowKernels (engine/row_kernels.h).
#include <cstdint>

namespace velquor {

class ReliefKernel;

// The interior of the relief analysis for one row.
struct AnalysisSpan {
    const int16_t* height;  // the height plane, row-major
    int width, height_rows;
    int y;
    int x0, x1;              // columns to do; every tap of them lies inside the row
    const ReliefKernel* kernel;
    int32_t* S;              // per column of the row: sum of weight x fourth root (x 64 at 16 bits)
    int16_t* gu;
    int16_t* gv;
    // 16-bit renders: the residual plane beside the heights (same layout), each height's fine part in 1/64 of a
    // quarter level (engine/kernels/relief_analysis16.inc).
    const int8_t* residual = nullptr;
};

// The per-channel part of the composition for n pixels of one row: shading by o (0-2550, 1275 neutral), fading to
// the cutoff colour by the weight I (0-1000), blending with the source by the mask, and the transparency. The 8-bit
// kernel reads and writes bytes; the 16-bit one native 16-bit samples (0-32768, 2-byte aligned) at the same
// addresses, its results at 16-bit precision (engine/kernels/compose.inc).
struct ComposeSpan {
    int n;
    const uint8_t* background[3];  // the displaced background samples, one array per channel (8 bits at both depths)
    const int32_t* o;
    const int32_t* weight;          // I before the mask
    const uint8_t* mask;            // or null
    const uint8_t* source;          // interleaved, bytesPerPixel
    uint8_t* destination;           // interleaved, bytesPerPixel
    int bytesPerPixel;              // bytes: 3 or 4 at 8 bits, 6 or 8 at 16
    int cutoff[3];                  // 0-255 at both depths
    bool transparent;
};

// The per-pixel quantities of the composition for n pixels of one row: the shading factor o, the cutoff weight I and
// the displacement (dy, dx) in 1/64 pixel.
struct ComposePrepareSpan {
    int n;
    const int32_t* shade;
    const int16_t* gu;
    const int16_t* gv;
    const int16_t* height;
    int32_t meanShade;
    int32_t balance;     // 8192 = 1.0, positive
    int32_t refraction;  // F, with |F| < 2^19 so that F x gradient fits 32 bits
    int32_t threshold;
    bool fine;
    int32_t* o;
    int32_t* weight;
    int32_t* dy;
    int32_t* dx;
};

// The displaced background samples of one row: for column x the bilinear sample at (y + dy[x] / 64, x + dx[x] / 64)
// of the interleaved plane, its cell clamped to the inner pixels. The plane holds width x height pixels of 3 bytes and
// one readable byte after them; the AVX2 form takes 32-bit byte offsets where its size in bytes stays below 2^31.
struct DisplacedSampleSpan {
    int n;  // columns 0 .. n-1
    int y, width, height;
    const uint8_t* plane;
    const int32_t* dy;
    const int32_t* dx;
    uint8_t* out[3];  // one array per channel
};

// Bilinear samples of a tiled texture at n positions already wrapped into 0 .. 64 width - 1 and 0 .. 64 height - 1
// (1/64 texel, quarter-texel offset, as the texture slot samples).
struct TextureSampleSpan {
    int n;
    const int32_t* u;  // column positions
    const int32_t* v;  // row positions
    const uint8_t* pixels;
    int width, height, bytesPerPixel, rowStride;
};

// The heights of n pixels of one row: the brightness of the source pixel, moved towards (or, for cavities, away
// from) the surface texture by the intensity, plus the noise, clamped to 0-1023 and stored x 4. The noise of pixel x
// is draw x amplitude / 32000 (truncated) for the generator's (engine/crt_random.h) x + 1-th draw from noiseState.
// The 16-bit kernel reads native 16-bit samples (2-byte aligned) and keeps the brightness in quarter steps
// (engine/kernels/height_row.inc), the terms and the clamp the same in those units.
struct HeightSpan {
    int n;
    const uint8_t* source;  // interleaved, bytesPerPixel
    int bytesPerPixel;      // bytes: 3 or 4 at 8 bits, 6 or 8 at 16
    const int32_t* texture;  // the texture's brightness per pixel, or null when the intensity is 0
    int intensity;           // 0-100
    bool cavity;
    int textureMean;
    int noiseAmplitude;     // 0: no noise
    uint32_t noiseState;    // the generator's state before the row's first draw
    int16_t* height;
    // 16-bit renders: the height in 1/64 of a quarter level less 64 x the stored height (-37..37), so that a smooth
    // gradient keeps its slope between quarter levels; 0 wherever the samples are exact 8-bit levels.
    int8_t* residual = nullptr;
};

}  // namespace velquor
