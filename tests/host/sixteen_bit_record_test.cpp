// 16-bit documents in the host's record: the depth the run takes (the record's field, or the image mode when a host
// leaves it 0), the depths it refuses, row strides counted in bytes at 16 bits, and the picture the run hands on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/sample_range.h"
#include "engine/param_store.h"
#include "host/host_binding.h"
#include "host/record_check.h"
#include "host/run_state.h"
#include "host/sample_depth.h"
#include "textures/borrowed_image.h"

namespace velquor {
namespace {

struct Record {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    FilterRecord* operator->() { return get(); }
    FilterRecord* get() { return reinterpret_cast<FilterRecord*>(bytes.data()); }
};

TEST(SixteenBitRecord, DepthFromTheFieldOrElseTheImageMode) {
    const struct {
        int32_t depth;
        int16_t mode;
        int expected;
    } cases[] = {
        {16, kImageModeRgb48, 16}, {8, kImageModeRgb, 8},
        {0, kImageModeRgb48, 16},  // hosts that leave the field unset: the mode tells
        {0, kImageModeRgb, 8},     {0, kImageModeGray16, 16}, {0, 0, 8},
        {16, kImageModeRgb, 16},   // the field wins where it is set
        {32, kImageModeRgb, 0},    {1, kImageModeRgb, 0}, {-16, kImageModeRgb48, 0}, {0x10010, kImageModeRgb48, 0},
    };
    for (const auto& c : cases) {
        Record r;
        r->depth = c.depth;
        r->imageMode = c.mode;
        EXPECT_EQ(SampleDepthOf(*r.get()), c.expected) << "depth " << c.depth << ", mode " << c.mode;
    }
}

TEST(SixteenBitRecord, TheStartRefusesOtherDepthsBeforeAskingForPixels) {
    for (int32_t depth : {8, 16, 0, 32}) {
        Record r;
        r->planes = 3;
        r->imageSize = {20, 30};
        r->imageMode = kImageModeRgb48;
        r->depth = depth;
        const int16_t result = StartSelector(r.get());
        if (depth == 32) {
            EXPECT_EQ(result, kResultBadMode);
            EXPECT_EQ(r->inRect.bottom, 0) << "nothing requested";
            EXPECT_EQ(g_run.planes, 0);
        } else {
            EXPECT_EQ(result, kResultOk) << depth;
            EXPECT_EQ(r->inRect.bottom, 20);
            EXPECT_EQ(r->inHiPlane, 2) << "planes count samples at either depth";
        }
    }
    g_run = RunState();
}

// Strides count bytes: a 16-bit row of w pixels of p planes is 2wp bytes. A host that gives w x p for it (counting
// samples) would make the rows overlap: the run refuses it rather than read or write past a row. Samples lie on 2-byte
// boundaries (the final render reads them so): an odd stride or buffer address is refused before the dialog opens,
// not after Apply. The mask keeps one byte a pixel.
TEST(SixteenBitRecord, StridesAreCheckedInBytesAtTheDocumentsDepth) {
    const int width = 30, height = 20;
    const struct {
        const char* name;
        int planes, inRow, outRow, maskRow;
        int32_t depth;
        int16_t expected;
    } cases[] = {
        {"RGB48 packed", 3, 180, 180, 30, 16, kResultOk},
        {"RGB48 padded, an odd mask stride", 3, 188, 182, 31, 16, kResultOk},
        {"an odd input stride: samples off 2-byte boundaries", 3, 187, 182, 30, 16, kResultOutOfMemory},
        {"an odd output stride", 3, 188, 181, 30, 16, kResultOutOfMemory},
        {"odd strides of an 8-bit document", 3, 91, 93, 31, 8, kResultOk},
        {"RGBA at 16 bits", 4, 240, 240, 30, 16, kResultOk},
        {"depth left 0, the mode says 16", 3, 180, 180, 30, 0, kResultOk},
        {"output stride left 0: the input's", 3, 180, 0, 30, 16, kResultOk},
        {"input stride counts samples", 3, 90, 180, 30, 16, kResultOutOfMemory},
        {"output stride counts samples", 3, 180, 90, 30, 16, kResultOutOfMemory},
        {"one byte short", 4, 239, 240, 30, 16, kResultOutOfMemory},
        {"depth left 0 with a short stride", 3, 90, 90, 30, 0, kResultOutOfMemory},
        {"mask one byte a pixel", 3, 180, 180, 29, 16, kResultOutOfMemory},
        {"a 32-bit document", 3, 360, 360, 30, 32, kResultBadMode},
    };
    std::vector<uint8_t> pixels(size_t(width) * height * 8 + 1024);
    for (const auto& c : cases) {
        // An 8-bit record of this size: planes x width bytes a row.
        if (c.depth == 8) {
            Record r;
            r->imageSize = {int16_t(height), int16_t(width)};
            r->depth = 8;
            r->inData = r->outData = r->maskData = pixels.data();
            r->inRowBytes = c.inRow, r->outRowBytes = c.outRow, r->maskRowBytes = c.maskRow;
            r->haveMask = 1;
            EXPECT_EQ(CheckContinueRecord(r.get(), c.planes), c.expected) << c.name;
            continue;
        }
        Record r;
        r->imageSize = {int16_t(height), int16_t(width)};
        r->imageMode = kImageModeRgb48;
        r->depth = c.depth;
        r->inData = r->outData = r->maskData = pixels.data();
        r->haveMask = 1;
        r->inRowBytes = c.inRow;
        r->outRowBytes = c.outRow;
        r->maskRowBytes = c.maskRow;
        EXPECT_EQ(CheckContinueRecord(r.get(), c.planes), c.expected) << c.name;
        // The same record with its buffers at an odd address.
        r->inData = pixels.data() + 1;
        EXPECT_EQ(CheckContinueRecord(r.get(), c.planes), c.expected == kResultOk ? kResultOutOfMemory : c.expected)
            << c.name << ", input at an odd address";
        r->inData = pixels.data();
        r->outData = pixels.data() + 1;
        EXPECT_EQ(CheckContinueRecord(r.get(), c.planes), c.expected == kResultOk ? kResultOutOfMemory : c.expected)
            << c.name << ", output at an odd address";
    }
}

// The run's picture at 16 bits: samples of two bytes, the host's strides, depth 16 for the engine; and an 8-bit copy,
// every sample rounded, for the "Input Image" pattern while the run lasts.
TEST(SixteenBitRecord, TheBindingHandsOnSixteenBitsAndAnEightBitCopyForTheInputImage) {
    const int width = 5, height = 3, planes = 4, stride = width * planes * 2 + 6;
    std::vector<uint8_t> in(size_t(stride) * height + 1), out(in.size());
    uint8_t* source = in.data() + 1;  // an odd address: samples need not be aligned
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * planes; ++i) {
            const uint16_t v = uint16_t((y * 40 + i) * 409 % 32769);
            std::memcpy(source + size_t(y) * stride + size_t(i) * 2, &v, 2);
        }
    Record r;
    r->imageSize = {int16_t(height), int16_t(width)};
    r->imageMode = kImageModeRgb48;
    r->depth = 0;  // unset: the mode tells
    r->inData = source;
    r->outData = out.data();
    r->inRowBytes = r->outRowBytes = stride;

    const RenderImage image = ImageFromRecord(*r.get(), planes);
    EXPECT_EQ(image.depth, 16);
    EXPECT_EQ(image.source.bytesPerPixel, planes * 2);
    EXPECT_EQ(image.source.rowStride, stride);
    EXPECT_EQ(image.destination.planes, planes);
    EXPECT_EQ(image.destination.rowStride, stride);

    ParamStore store;
    {
        HostBinding binding(store, r.get(), planes);
        EXPECT_EQ(store.hostImage.depth, 16);
        const BorrowedImage shown = FilteredImage();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.width, width);
        EXPECT_EQ(shown.height, height);
        EXPECT_EQ(shown.bytesPerPixel, planes);
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < width * planes; ++i) {
                uint16_t v;
                std::memcpy(&v, source + size_t(y) * stride + size_t(i) * 2, 2);
                ASSERT_EQ(shown.pixels[size_t(y) * shown.rowStride + i], Sample8FromHost16(v)) << y << "," << i;
            }
    }
    EXPECT_TRUE(FilteredImage().empty()) << "the copy is not lent past the run";

    // An 8-bit record is lent as it is.
    r->imageMode = kImageModeRgb;
    {
        HostBinding binding(store, r.get(), 3);
        EXPECT_EQ(store.hostImage.depth, 8);
        EXPECT_EQ(FilteredImage().pixels, source);
    }
}

}  // namespace
}  // namespace velquor
