#include "host/filter_record.h"
#include "host/run_state.h"
#include "textures/borrowed_image.h"

namespace velquor {

BorrowedImage FilteredImage() {
    BorrowedImage image;
    const FilterRecord* record = g_run.hostRecord;
    if (!record || !record->inData) return image;
    image.pixels = static_cast<const uint8_t*>(record->inData);
    image.width = record->imageSize.h;
    image.height = record->imageSize.v;
    image.bytesPerPixel = g_run.planes;
    image.rowStride = record->inRowBytes;
    return image;
}

}  // namespace velquor
