#pragma once
// What the continue selector checks of the host's filter record before it creates anything: a record that does not
// describe a picture the run can work on is refused with a result code, never read past its buffers.
#include <cstdint>

#include "host/filter_record.h"

namespace velquor {

// Bytes per pixel of the five work planes: heights 2, relief 6, relief scratch 6, background scratch 3,
// background 3.
constexpr uint64_t kWorkPlaneBytesPerPixel = 20;

// The work planes' bytes for a width x height image, computed in 64 bits so that no size wraps around.
uint64_t WorkPlaneBytes(int width, int height);

// kResultOk when the record describes a picture of planes samples per pixel, of 8 or 16 bits (host/sample_depth.h),
// that the run can work on.
// kResultBadPlanes when planes is not 3 or 4 (the start selector refused the record or never ran); kResultBadMode
// when the document's depth is neither 8 nor 16;
// kResultOutOfMemory when the record is missing, or a buffer the run needs is missing (input, output, and the mask
// when the host says it has one), or the image is empty, or a row stride is shorter than a row of the image at its
// depth (the mask's: one byte a pixel), or 16-bit samples off 2-byte boundaries (an odd buffer address or stride), or
// a rectangle the host filled in covers less than the whole image, or the work planes for the image could not be
// addressed in this process.
int16_t CheckContinueRecord(const FilterRecord* record, int planes);

}  // namespace velquor
