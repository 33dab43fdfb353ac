/*
 * Turns the host's filter record into the engine's views and interfaces and wires them into the
 * shared ParamStore for one run. ImageFromRecord builds borrowed source, destination and mask
 * views over the host's buffers, while RecordProgress and RecordColours forward to the record's
 * callbacks and fall back quietly on a null record or a missing callback. HostBinding fills the
 * store's planes, host image and progress in its constructor and clears them in its destructor,
 * restoring the filtered image it found, so its lifetime brackets the run.
 */
#include "host/host_binding.h"

#include "engine/param_store.h"
#include "engine/render_engine.h"
#include "host/record_geometry.h"
#include "host/sample_depth.h"
#include "textures/borrowed_image.h"

namespace velquor {

static_assert(int(kRenderDone) == int(kResultOk) && int(kRenderOutOfMemory) == int(kResultOutOfMemory) &&
                  int(kRenderCancelled) == int(kResultUserCancelled),
              "the engine's results are handed to the host as they are");

int32_t OutputRowBytes(const FilterRecord& record) {
    return record.outRowBytes != 0 ? record.outRowBytes : record.inRowBytes;
}

RenderImage ImageFromRecord(const FilterRecord& record, int planes) {
    RenderImage image;
    const Point32 size = ImageSizeOf(record);
    const int depth = SampleDepthOf(record);
    // The return comes before depth is set, so a record that fails any check yields a default
    // RenderImage.
    if (!record.inData || !record.outData || size.h <= 0 || size.v <= 0 || depth == 0) return image;
    image.depth = depth;
    // The source view takes bytes per pixel, planes * depth / 8 (4 planes at 16 bits: 8), while
    // the destination view takes the plane count.
    image.source = BorrowedImage{static_cast<const uint8_t*>(record.inData), size.h, size.v, planes * (depth / 8),
                                 record.inRowBytes};
    image.destination = MutableImageView{static_cast<uint8_t*>(record.outData), size.h, size.v, planes,
                                         OutputRowBytes(record)};
    if (record.haveMask && record.maskData)
        image.mask = MaskView{static_cast<const uint8_t*>(record.maskData), record.maskRowBytes};
    return image;
}

bool RecordProgress::abortRequested() { return record_ && record_->abortProc && record_->abortProc() != 0; }

void RecordProgress::reportProgress(int32_t done, int32_t total) {
    if (record_ && record_->progressProc) record_->progressProc(done, total);
}

namespace {
// The first three bytes go into the low 24 bits, first byte lowest: {0x10, 0x20, 0x30, any} gives
// 0x302010, and the fourth byte is ignored.
uint32_t ColourOf(const uint8_t bytes[4]) { return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16); }
}  // namespace

uint32_t RecordColours::foreground() const { return record_ ? ColourOf(record_->foreColor) : 0; }

uint32_t RecordColours::background() const { return record_ ? ColourOf(record_->backColor) : 0; }

bool RecordColours::pickColour(uint32_t& rgb) {
    if (!record_ || !record_->colorServices) return false;
    ColorServicesInfo info = {};
    info.infoSize = int32_t(sizeof info);
    info.selector = 0;  // choose a colour
    info.sourceSpace = 0;
    info.resultSpace = 0;  // RGB
    info.colorComponents[0] = int16_t(rgb & 0xFF);
    info.colorComponents[1] = int16_t((rgb >> 8) & 0xFF);
    info.colorComponents[2] = int16_t((rgb >> 16) & 0xFF);
    // A nonzero answer from the picker leaves rgb as it was; on success each component is masked
    // to 8 bits.
    if (record_->colorServices(&info) != 0) return false;
    rgb = uint32_t(info.colorComponents[0] & 0xFF) | uint32_t(info.colorComponents[1] & 0xFF) << 8 |
          uint32_t(info.colorComponents[2] & 0xFF) << 16;
    return true;
}

HostBinding::HostBinding(ParamStore& store, FilterRecord* record, int planes)
    : store_(store), previousFilteredImage_(FilteredImage()), progress_(record), colours_(record) {
    store.planes = planes;
    store.hostImage = record ? ImageFromRecord(*record, planes) : RenderImage();
    store.hostProgress = &progress_;
    // The "Input Image" pattern reads 8-bit pictures: a 16-bit document lends it a rounded copy.
    if (store.hostImage.depth == 16) eightBitCopy_.reset(new EightBitCopy(store.hostImage.source));
    // The destructor's body restores the previous image before members are destroyed, so the copy
    // is never left registered after it is freed.
    SetFilteredImage(eightBitCopy_ ? eightBitCopy_->image() : store.hostImage.source);
}

HostBinding::~HostBinding() {
    store_.hostImage = RenderImage();
    store_.hostProgress = nullptr;
    SetFilteredImage(previousFilteredImage_);
}

}  // namespace velquor
