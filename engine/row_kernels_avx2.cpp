// The row kernels for AVX2 (compiled with -mavx2), for processors that have it.
#define ROW_KERNELS_NAMESPACE row_kernels_avx2
#include "engine/kernels/row_kernel_set.inc"

namespace velquor {
const RowKernels& Avx2RowKernels() { return row_kernels_avx2::kRowKernels; }
}  // namespace velquor
