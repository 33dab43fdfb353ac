// The row kernels for the baseline instruction set (SSE2 on x86), which every processor runs.
#define ROW_KERNELS_NAMESPACE row_kernels_base
#include "engine/kernels/row_kernel_set.inc"

namespace velquor {
const RowKernels& BaselineRowKernels() { return row_kernels_base::kRowKernels; }
}  // namespace velquor
