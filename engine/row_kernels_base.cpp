#define ROW_KERNELS_NAMESPACE row_kernels_base
#include "engine/row_kernels.inc"
