#pragma once
// Inner loops of the row-wise passes, written so that the compiler vectorises them. The same source (the stage files
// under engine/kernels/) is compiled once for the baseline instruction set and once for AVX2; each build fills a
// table of the kernels, and the process picks one table for the processor it runs on. Both give the same integers.
#include <cstddef>
#include <cstdint>

#include "engine/kernels/row_spans.h"

namespace velquor {

// The kernels of one instruction set, in the order the passes use them.
struct RowKernels {
    // The brightness (red + green + blue) of each sample.
    void (*textureBrightness)(const TextureSampleSpan& span, int32_t* brightness);
    // The red, green and blue of each sample.
    void (*textureSamples)(const TextureSampleSpan& span, uint8_t* red, uint8_t* green, uint8_t* blue);
    // rgbToHsv and hsvToRgb over n pixels at once (the same integers as the one-pixel forms). The hue given to
    // hsvToRgbSpan may lie one circle below or above the 1536 steps; saturation and value are clamped to 0-255.
    void (*rgbToHsvSpan)(const uint8_t* r, const uint8_t* g, const uint8_t* b, int n, int32_t* hue, int32_t* saturation,
                         int32_t* value);
    void (*hsvToRgbSpan)(const int32_t* hue, const int32_t* saturation, const int32_t* value, int n, uint8_t* rgb);
    void (*heightRow)(const HeightSpan& span);
    void (*analyseSpan)(const AnalysisSpan& span);
    // One line of a blur half where every tap lies inside the line: out[x] = sum(kernel[i] in[x + (i - reach)
    // tapStride]) / divisor for x in [x0, x1). kernel holds weights for offsets -reach .. reach at index offset +
    // reach (symmetric). tapStride 1 blurs along a row; a row length blurs down the columns of a tile.
    void (*blurSpanBytes)(const uint8_t* in, ptrdiff_t tapStride, int x0, int x1, const int32_t* kernel, int reach,
                          int64_t divisor, int32_t* out);
    void (*blurSpanShorts)(const int16_t* in, ptrdiff_t tapStride, int x0, int x1, const int32_t* kernel, int reach,
                           int64_t divisor, int32_t* out);
    // The same, each result stored as the values' type (T(result)).
    void (*blurSpanToBytes)(const uint8_t* in, ptrdiff_t tapStride, int x0, int x1, const int32_t* kernel, int reach,
                            int64_t divisor, uint8_t* out);
    void (*blurSpanToShorts)(const int16_t* in, ptrdiff_t tapStride, int x0, int x1, const int32_t* kernel, int reach,
                             int64_t divisor, int16_t* out);
    void (*composePrepare)(const ComposePrepareSpan& span);
    void (*displacedSamples)(const DisplacedSampleSpan& span);
    void (*composeChannels)(const ComposeSpan& span);
    // The 16-bit forms of heightRow and composeChannels (the source and destination hold native 16-bit samples).
    void (*heightRow16)(const HeightSpan& span);
    void (*composeChannels16)(const ComposeSpan& span);
    // The relief analysis of a 16-bit render: the heights with their residuals, the fourth root's staircase
    // interpolated linearly between whole differences; S x 64 (engine/kernels/relief_analysis16.inc).
    void (*analyseSpan16)(const AnalysisSpan& span);
};

// The two builds (row_kernels_base.cpp, row_kernels_avx2.cpp). The AVX2 kernels must only run where
// ProcessorHasAvx2().
const RowKernels& BaselineRowKernels();
const RowKernels& Avx2RowKernels();

// Whether this processor (and its operating system) runs AVX2 code; found once.
bool ProcessorHasAvx2();

// The kernels the passes use: AVX2 where the processor has it, the baseline otherwise or while UseBaselineKernels is
// on. The passes take it once per pass.
const RowKernels& ActiveRowKernels();

// Makes ActiveRowKernels hand out the baseline kernels even where AVX2 is available (tests compare the two).
void UseBaselineKernels(bool on);

}  // namespace velquor
