#include <gtest/gtest.h>

#include <cstdint>

#include "base/checksum.h"
#include "engine/packed_params.h"

namespace velquor {
namespace {

// The literal form of one step: shift left, then copy the new bit 31 into bit 0.
uint32_t SingleStep(uint32_t acc) {
    acc <<= 1;
    if (acc & 0x80000000u) acc |= 1u;
    return acc;
}

TEST(Checksum, ElevenStepsMatchTheSingleStepDefinition) {
    const uint32_t samples[] = {0u, 1u, 0x40000000u, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0xDEADBEEFu, 0x7FF00000u};
    for (uint32_t s : samples) {
        uint32_t expected = s;
        for (int i = 0; i < 11; ++i) expected = SingleStep(expected);
        EXPECT_EQ(ChecksumStep11(s), expected) << std::hex << s;
    }
}

TEST(Checksum, StepFacts) {
    EXPECT_EQ(ChecksumStep11(1u), 1u << 11);
    EXPECT_EQ(ChecksumStep11(1u << 30), 1u << 10);
    EXPECT_EQ(ChecksumStep11(1u << 31), 0u);
}

TEST(Checksum, RecordTestValues) {
    uint8_t record[kRecordLength] = {};
    EXPECT_EQ(RecordChecksum(record), 0x80000000u);
    record[4] = 14;
    record[5] = 1;
    EXPECT_EQ(RecordChecksum(record), 0x83600600u);
}

TEST(Checksum, ContinuesAcrossCalls) {
    const uint8_t data[] = {1, 2, 3, 200, 255, 0, 77};
    uint32_t whole = RollingChecksum(data, sizeof data);
    uint32_t split = RollingChecksum(data + 3, sizeof data - 3, RollingChecksum(data, 3));
    EXPECT_EQ(whole, split);
}

}  // namespace
}  // namespace velquor
