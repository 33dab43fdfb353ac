#pragma once
// Inner loops of the row-wise passes, written so that the compiler vectorises them. They are compiled twice, for the
// baseline instruction set and for AVX2, and the processor picks one at run time; both give the same integers.
#include <cstdint>

namespace velquor {

class ReliefKernel;

// Makes every call take the baseline version even where AVX2 is available (tests compare the two).
void UseBaselineKernels(bool on);

struct AnalysisSpan {
    const int16_t* height;  // the height plane, row-major
    int width, height_rows;
    int y;
    int x0, x1;              // columns to do; every tap of them lies inside the row
    const ReliefKernel* kernel;
    int32_t* S;              // per column of the row: sum of weight x fourth root
    int16_t* gu;
    int16_t* gv;
};

// Interior of the relief analysis for one row.
void AnalyseSpan(const AnalysisSpan& span);

// One line of a blur half where every tap lies inside the line: out[x] = sum(kernel[i] in[x + i - 511]) / divisor
// for x in [x0, x1). kernel holds weights for offsets -reach .. reach at index offset + reach (symmetric).
void BlurSpanBytes(const uint8_t* in, int x0, int x1, const int32_t* kernel, int reach, int64_t divisor,
                   int32_t* out);
void BlurSpanShorts(const int16_t* in, int x0, int x1, const int32_t* kernel, int reach, int64_t divisor,
                    int32_t* out);

// The per-channel part of the composition for n pixels of one row: shading by o (0-2550, 1275 neutral), fading to
// the cutoff colour by the weight I (0-1000), blending with the source by the mask, and the transparency.
struct ComposeSpan {
    int n;
    const uint8_t* background[3];  // the displaced background samples, one array per channel
    const int32_t* o;
    const int32_t* weight;          // I before the mask
    const uint8_t* mask;            // or null
    const uint8_t* source;          // interleaved, bytesPerPixel
    uint8_t* destination;           // interleaved, bytesPerPixel
    int bytesPerPixel;
    int cutoff[3];
    bool transparent;
};
void ComposeChannels(const ComposeSpan& span);

// rgbToHsv and hsvToRgb over n pixels at once (the same integers as the one-pixel forms). The hue given to HsvToRgbSpan
// may lie one circle below or above the 1536 steps; saturation and value are clamped to 0-255.
void RgbToHsvSpan(const uint8_t* r, const uint8_t* g, const uint8_t* b, int n, int32_t* hue, int32_t* saturation,
                  int32_t* value);
void HsvToRgbSpan(const int32_t* hue, const int32_t* saturation, const int32_t* value, int n, uint8_t* rgb);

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
void ComposePrepare(const ComposePrepareSpan& span);

// The displaced background samples of one row: for column x the bilinear sample at (y + dy[x] / 64, x + dx[x] / 64)
// of the interleaved plane, its cell clamped to the inner pixels. The plane holds width x height pixels of 3 bytes and
// one readable byte after them (the AVX2 form reads 4 bytes per pixel); its size in bytes must stay below 2^31.
struct DisplacedSampleSpan {
    int n;  // columns 0 .. n-1
    int y, width, height;
    const uint8_t* plane;
    const int32_t* dy;
    const int32_t* dx;
    uint8_t* out[3];  // one array per channel
};
void DisplacedSamples(const DisplacedSampleSpan& span);

// Bilinear samples of a tiled texture at n positions already wrapped into 0 .. 64 width - 1 and 0 .. 64 height - 1
// (1/64 texel, quarter-texel offset, as the texture slot samples).
struct TextureSampleSpan {
    int n;
    const int32_t* u;  // column positions
    const int32_t* v;  // row positions
    const uint8_t* pixels;
    int width, height, bytesPerPixel, rowStride;
};
// The brightness (red + green + blue) of each sample.
void TextureBrightness(const TextureSampleSpan& span, int32_t* brightness);
// The red, green and blue of each sample.
void TextureSamples(const TextureSampleSpan& span, uint8_t* red, uint8_t* green, uint8_t* blue);

// The heights of n pixels of one row: the brightness of the source pixel, moved towards (or, for cavities, away
// from) the surface texture by the intensity, plus the noise, clamped to 0-1023 and stored x 4.
struct HeightSpan {
    int n;
    const uint8_t* source;  // interleaved, bytesPerPixel
    int bytesPerPixel;
    const int32_t* texture;  // the texture's brightness per pixel, or null when the intensity is 0
    int intensity;           // 0-100
    bool cavity;
    int textureMean;
    const int32_t* noise;  // or null
    int16_t* height;
};
void HeightRow(const HeightSpan& span);

namespace row_kernels_base {
void HeightRow(const HeightSpan& span);
void TextureBrightness(const TextureSampleSpan& span, int32_t* brightness);
void TextureSamples(const TextureSampleSpan& span, uint8_t* red, uint8_t* green, uint8_t* blue);
void DisplacedSamples(const DisplacedSampleSpan& span);
void ComposePrepare(const ComposePrepareSpan& span);
void RgbToHsvSpan(const uint8_t*, const uint8_t*, const uint8_t*, int, int32_t*, int32_t*, int32_t*);
void HsvToRgbSpan(const int32_t*, const int32_t*, const int32_t*, int, uint8_t*);
void ComposeChannels(const ComposeSpan& span);
void AnalyseSpan(const AnalysisSpan& span);
void BlurSpanBytes(const uint8_t*, int, int, const int32_t*, int, int64_t, int32_t*);
void BlurSpanShorts(const int16_t*, int, int, const int32_t*, int, int64_t, int32_t*);
}  // namespace row_kernels_base
namespace row_kernels_avx2 {
void HeightRow(const HeightSpan& span);
void TextureBrightness(const TextureSampleSpan& span, int32_t* brightness);
void TextureSamples(const TextureSampleSpan& span, uint8_t* red, uint8_t* green, uint8_t* blue);
void DisplacedSamples(const DisplacedSampleSpan& span);
void ComposePrepare(const ComposePrepareSpan& span);
void RgbToHsvSpan(const uint8_t*, const uint8_t*, const uint8_t*, int, int32_t*, int32_t*, int32_t*);
void HsvToRgbSpan(const int32_t*, const int32_t*, const int32_t*, int, uint8_t*);
void ComposeChannels(const ComposeSpan& span);
void AnalyseSpan(const AnalysisSpan& span);
void BlurSpanBytes(const uint8_t*, int, int, const int32_t*, int, int64_t, int32_t*);
void BlurSpanShorts(const int16_t*, int, int, const int32_t*, int, int64_t, int32_t*);
}  // namespace row_kernels_avx2

}  // namespace velquor
