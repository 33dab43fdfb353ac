#pragma once
// The host adapter: what the rest of the module needs of the host's filter record, as views and interfaces. The
// engine, the textures and the dialog never read the record themselves.
#include <cstdint>
#include <memory>

#include "engine/image_view.h"
#include "host/eight_bit_copy.h"
#include "host/filter_record.h"
#include "textures/borrowed_image.h"
#include "ui/skin/host_colours.h"

namespace velquor {

class ParamStore;

// The output's row stride: the host's outRowBytes when it gives one, else the input's (hosts that lay both buffers
// out alike may leave the output's stride empty).
int32_t OutputRowBytes(const FilterRecord& record);

// The whole picture of a record after the start selector asked for it: planes samples per pixel at the document's
// depth (host/sample_depth.h: 8 or 16 bits, strides in bytes as the host gives them), the mask (one byte a pixel)
// when the host supplies one. Empty views when the record carries no buffers or has a depth the filter refuses.
RenderImage ImageFromRecord(const FilterRecord& record, int planes);

// The host's abort test and progress report, through the record's callbacks (either may be missing).
class RecordProgress : public RenderProgress {
public:
    explicit RecordProgress(const FilterRecord* record) : record_(record) {}
    bool abortRequested() override;
    void reportProgress(int32_t done, int32_t total) override;

private:
    const FilterRecord* record_;
};

// The host's foreground and background colours and its colour picker.
class RecordColours : public HostColours {
public:
    explicit RecordColours(FilterRecord* record) : record_(record) {}
    uint32_t foreground() const override;
    uint32_t background() const override;
    bool pickColour(uint32_t& rgb) override;

private:
    FilterRecord* record_;
};

// Ties one filter run to its record for as long as it exists: the store's host image and progress, and the
// picture that the "Input Image" pattern shows (an 8-bit copy of a 16-bit document). Undoes both when destroyed (the
// filtered image as it was before).
class HostBinding {
public:
    HostBinding(ParamStore& store, FilterRecord* record, int planes);
    ~HostBinding();
    HostBinding(const HostBinding&) = delete;
    HostBinding& operator=(const HostBinding&) = delete;

    RecordColours& colours() { return colours_; }

private:
    ParamStore& store_;
    BorrowedImage previousFilteredImage_;
    std::unique_ptr<EightBitCopy> eightBitCopy_;
    RecordProgress progress_;
    RecordColours colours_;
};

}  // namespace velquor
