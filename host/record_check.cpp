#include "host/record_check.h"

#include <cstddef>
#include <cstdint>

#include "host/host_binding.h"
#include "host/record_geometry.h"
#include "host/sample_depth.h"

namespace velquor {

namespace {
bool IsEven(uintptr_t v) { return (v & 1) == 0; }

// A rectangle the host filled in that does not cover the whole image.
bool GivesLess(const Rect32& given, const Rect32& whole) {
    return !IsEmptyRect(given) && (given.top > whole.top || given.left > whole.left || given.bottom < whole.bottom ||
                      given.right < whole.right);
}
}  // namespace

uint64_t WorkPlaneBytes(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return uint64_t(width) * uint64_t(height) * kWorkPlaneBytesPerPixel;
}

int16_t CheckContinueRecord(const FilterRecord* record, int planes) {
    if (planes < 3 || planes > 4) return kResultBadPlanes;
    if (!record || !record->inData || !record->outData || (record->haveMask && !record->maskData))
        return kResultOutOfMemory;
    const int depth = SampleDepthOf(*record);
    if (depth == 0) return kResultBadMode;
    const Point32 size = ImageSizeOf(*record);
    const int width = size.h, height = size.v;
    if (width <= 0 || height <= 0) return kResultOutOfMemory;
    // Strides as the host gives them: one shorter than a row at the document's depth would make rows overlap (a host
    // that counts a 16-bit row's samples instead of its bytes), so the run refuses it rather than guess.
    const int64_t rowBytes = RowBytesAt(width, planes, depth);
    if (record->inRowBytes < rowBytes || OutputRowBytes(*record) < rowBytes) return kResultOutOfMemory;
    // 16-bit samples lie on 2-byte boundaries in every row, as the final render reads and writes them.
    if (depth == 16 && !(IsEven(uintptr_t(record->inData)) && IsEven(uintptr_t(record->outData)) &&
                         IsEven(uintptr_t(record->inRowBytes)) && IsEven(uintptr_t(OutputRowBytes(*record)))))
        return kResultOutOfMemory;
    if (record->haveMask && record->maskRowBytes < width) return kResultOutOfMemory;
    // The run reads and writes the whole image it asked for; a host that gave less says so in the rectangles (one
    // that leaves them empty is taken at its word, as hosts that clear them after the start do).
    const Rect32 whole = {0, 0, height, width};
    if (GivesLess(InRectOf(*record), whole) || GivesLess(OutRectOf(*record), whole) ||
        (record->haveMask && GivesLess(MaskRectOf(*record), whole)))
        return kResultOutOfMemory;
    // Half the address space at most: no single allocation of this process can be larger.
    if (WorkPlaneBytes(width, height) > uint64_t(PTRDIFF_MAX)) return kResultOutOfMemory;
    return kResultOk;
}

}  // namespace velquor
