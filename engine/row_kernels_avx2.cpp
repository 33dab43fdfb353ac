#define ROW_KERNELS_NAMESPACE row_kernels_avx2
#include "engine/row_kernels.inc"
