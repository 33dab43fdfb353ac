#include "engine/row_kernels.h"

namespace velquor {

namespace {
bool g_baselineOnly = false;

// The best table for this processor.
const RowKernels& DetectedRowKernels() {
    static const RowKernels& detected = ProcessorHasAvx2() ? Avx2RowKernels() : BaselineRowKernels();
    return detected;
}
}  // namespace

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
#else
    return false;
#endif
}

const RowKernels& ActiveRowKernels() { return g_baselineOnly ? BaselineRowKernels() : DetectedRowKernels(); }

void UseBaselineKernels(bool on) { g_baselineOnly = on; }

}  // namespace velquor
