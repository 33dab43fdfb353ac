#pragma once
// How many bits a sample of the host's document has. Hosts say it in the record's `depth` field (8 or 16); some leave
// it 0, and then the image mode tells (the 16-bit modes follow the 8-bit ones in the interface's numbering).
#include <cstdint>

#include "host/filter_record.h"

namespace velquor {

// Image modes of the record's `imageMode` that the filter looks at.
enum : int16_t {
    kImageModeRgb = 3,
    kImageModeGray16 = 10,
    kImageModeRgb48 = 11,
    kImageModeDuotone16 = 15,  // the last of the 16-bit modes (Gray16, RGB48, Lab48, CMYK64, deep multichannel, duotone)
};

// 8 or 16 for a document whose samples the filter takes; 0 for any other depth (32-bit documents, a depth field that
// holds nonsense), which the filter refuses.
int SampleDepthOf(const FilterRecord& record);

// Bytes of one row of `width` pixels of `planes` samples at `depth` bits (8 or 16), in 64 bits so that nothing wraps.
inline int64_t RowBytesAt(int width, int planes, int depth) { return int64_t(width) * planes * (depth / 8); }

}  // namespace velquor
