#include "host/sample_depth.h"

namespace velquor {

int SampleDepthOf(const FilterRecord& record) {
    switch (record.depth) {
        case 8:
        case 16:
            return record.depth;
        case 0:
            // A host that leaves the field unset: the image mode names the 16-bit documents.
            return record.imageMode >= kImageModeGray16 && record.imageMode <= kImageModeDuotone16 ? 16 : 8;
        default:
            return 0;
    }
}

}  // namespace velquor
