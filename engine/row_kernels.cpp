#include "engine/row_kernels.h"

namespace velquor {

namespace {
bool g_baselineOnly = false;

bool UseAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2 && !g_baselineOnly;
#else
    return false;
#endif
}
}  // namespace

void UseBaselineKernels(bool on) { g_baselineOnly = on; }

void AnalyseSpan(const AnalysisSpan& span) {
    if (UseAvx2())
        row_kernels_avx2::AnalyseSpan(span);
    else
        row_kernels_base::AnalyseSpan(span);
}

void BlurSpanBytes(const uint8_t* in, int x0, int x1, const int32_t* kernel, int reach, int64_t divisor,
                   int32_t* out) {
    if (UseAvx2())
        row_kernels_avx2::BlurSpanBytes(in, x0, x1, kernel, reach, divisor, out);
    else
        row_kernels_base::BlurSpanBytes(in, x0, x1, kernel, reach, divisor, out);
}

void BlurSpanShorts(const int16_t* in, int x0, int x1, const int32_t* kernel, int reach, int64_t divisor,
                    int32_t* out) {
    if (UseAvx2())
        row_kernels_avx2::BlurSpanShorts(in, x0, x1, kernel, reach, divisor, out);
    else
        row_kernels_base::BlurSpanShorts(in, x0, x1, kernel, reach, divisor, out);
}

void ComposeChannels(const ComposeSpan& span) {
    if (UseAvx2())
        row_kernels_avx2::ComposeChannels(span);
    else
        row_kernels_base::ComposeChannels(span);
}

void RgbToHsvSpan(const uint8_t* r, const uint8_t* g, const uint8_t* b, int n, int32_t* hue, int32_t* saturation,
                  int32_t* value) {
    if (UseAvx2())
        row_kernels_avx2::RgbToHsvSpan(r, g, b, n, hue, saturation, value);
    else
        row_kernels_base::RgbToHsvSpan(r, g, b, n, hue, saturation, value);
}

void HsvToRgbSpan(const int32_t* hue, const int32_t* saturation, const int32_t* value, int n, uint8_t* rgb) {
    if (UseAvx2())
        row_kernels_avx2::HsvToRgbSpan(hue, saturation, value, n, rgb);
    else
        row_kernels_base::HsvToRgbSpan(hue, saturation, value, n, rgb);
}

void ComposePrepare(const ComposePrepareSpan& span) {
    if (UseAvx2())
        row_kernels_avx2::ComposePrepare(span);
    else
        row_kernels_base::ComposePrepare(span);
}

void DisplacedSamples(const DisplacedSampleSpan& span) {
    if (UseAvx2())
        row_kernels_avx2::DisplacedSamples(span);
    else
        row_kernels_base::DisplacedSamples(span);
}

void TextureBrightness(const TextureSampleSpan& span, int32_t* brightness) {
    if (UseAvx2())
        row_kernels_avx2::TextureBrightness(span, brightness);
    else
        row_kernels_base::TextureBrightness(span, brightness);
}

void TextureSamples(const TextureSampleSpan& span, uint8_t* red, uint8_t* green, uint8_t* blue) {
    if (UseAvx2())
        row_kernels_avx2::TextureSamples(span, red, green, blue);
    else
        row_kernels_base::TextureSamples(span, red, green, blue);
}

void HeightRow(const HeightSpan& span) {
    if (UseAvx2())
        row_kernels_avx2::HeightRow(span);
    else
        row_kernels_base::HeightRow(span);
}

}  // namespace velquor
