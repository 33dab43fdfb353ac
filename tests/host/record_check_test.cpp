// What the run checks of a record before it makes anything: the work planes' size in 64 bits, and an image whose
// planes this process could not address.
#include <gtest/gtest.h>

#include <vector>

#include "host/host_binding.h"
#include "host/record_check.h"

namespace velquor {
namespace {

TEST(RecordCheck, WorkPlaneBytesDoNotWrapAround) {
    const struct {
        int width, height;
        uint64_t bytes;
    } cases[] = {
        {1, 1, 20},
        {600, 400, 4800000},
        {32767, 32767, 21473525780ull},  // far beyond 32 bits
        {32767, 6553, 4294443020ull},    // just below 2^32
        {32767, 6554, 4295098360ull},    // just above: 128 KiB once wrapped to 32 bits
        {0, 100, 0},
        {-5, 100, 0},
        {100, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WorkPlaneBytes(c.width, c.height), c.bytes) << c.width << "x" << c.height;
}

TEST(RecordCheck, TheLargestImageFitsOnlyA64BitProcess) {
    std::vector<uint8_t> memory(kHostFilterRecordBytes, 0), pixel(4);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(memory.data());
    record->imageSize = {32767, 32767};
    record->inData = record->outData = pixel.data();  // never read: the check comes first
    record->inRowBytes = 32767 * 3;
    EXPECT_EQ(OutputRowBytes(*record), 32767 * 3);
    EXPECT_EQ(CheckContinueRecord(record, 3), sizeof(void*) == 4 ? kResultOutOfMemory : kResultOk);
    EXPECT_EQ(CheckContinueRecord(record, 2), kResultBadPlanes);
    EXPECT_EQ(CheckContinueRecord(record, 5), kResultBadPlanes);
}

// A host may give less than the whole image the start selector asked for, and say so in the rectangles: the run
// must not read or write past what it was given. Empty rectangles are trusted (hosts that clear them after the start).
TEST(RecordCheck, RectanglesThatCoverLessThanTheImageAreRefused) {
    const Rect16 whole = {0, 0, 30, 40};
    const struct {
        const char* name;
        Rect16 in, out, mask;
        bool haveMask;
        int16_t expected;
    } cases[] = {
        {"as asked", whole, whole, whole, true, kResultOk},
        {"all cleared", {}, {}, {}, true, kResultOk},
        {"larger than the image", {-2, -2, 32, 42}, whole, whole, true, kResultOk},
        {"fewer input rows", {0, 0, 29, 40}, whole, whole, true, kResultOutOfMemory},
        {"narrower output", whole, {0, 0, 30, 39}, whole, true, kResultOutOfMemory},
        {"output from the second row", whole, {1, 0, 30, 40}, whole, true, kResultOutOfMemory},
        {"input from the second column", {0, 1, 30, 40}, whole, whole, true, kResultOutOfMemory},
        {"smaller mask", whole, whole, {0, 0, 10, 10}, true, kResultOutOfMemory},
        {"a mask rectangle without a mask", whole, whole, {0, 0, 10, 10}, false, kResultOk},
    };
    std::vector<uint8_t> memory(kHostFilterRecordBytes, 0), pixels(30 * 40 * 3);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(memory.data());
    for (const auto& c : cases) {
        record->imageSize = {30, 40};
        record->inData = record->outData = record->maskData = pixels.data();
        record->inRowBytes = record->outRowBytes = 40 * 3;
        record->maskRowBytes = 40;
        record->haveMask = c.haveMask;
        record->inRect = c.in;
        record->outRect = c.out;
        record->maskRect = c.mask;
        EXPECT_EQ(CheckContinueRecord(record, 3), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace velquor
