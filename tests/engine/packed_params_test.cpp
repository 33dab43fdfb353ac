/*
 * Checks how effect settings are packed into the fixed-length record. Single fields are written at
 * bit positions counted from each byte's most significant bit, and the whole layout is packed from
 * bit 48 with the two selector slots skipped. Also covered are the setting comparison that ignores
 * the six header bytes, sealing with kind, variant and checksum, and the mapping between slot
 * numbers and identifiers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/packed_params.h"

namespace velquor {
namespace {

TEST(PackBits, FirstBitIsTheMostSignificantAndValuesStoreLowBitFirst) {
    uint8_t record[kRecordLength] = {};
    PackBits(record, 48, 7, 1);  // bit 0 of the value at position 48: byte 6, mask 0x80
    EXPECT_EQ(record[6], 0x80);
    PackBits(record, 48, 7, 0x40);  // bit 6 of the value at position 54: byte 6, mask 0x02
    EXPECT_EQ(record[6], 0x02);
    EXPECT_EQ(UnpackBits(record, 48, 7), 0x40u);
}

TEST(PackBits, ClearsBitsThatTheValueDoesNotSet) {
    uint8_t record[kRecordLength];
    std::memset(record, 0xFF, sizeof record);
    // Bits 50 to 57 straddle bytes 6 and 7, so clearing them must touch two bytes and spare the
    // bits on both sides.
    PackBits(record, 50, 8, 0);
    EXPECT_EQ(UnpackBits(record, 50, 8), 0u);
    EXPECT_EQ(UnpackBits(record, 48, 2), 3u);   // neighbours untouched
    EXPECT_EQ(UnpackBits(record, 58, 6), 63u);
}

TEST(PackBits, FieldsOutsideTheRecordAreIgnored) {
    // The extra byte past the record is a guard: it shows whether a write runs over the end.
    uint8_t record[kRecordLength + 1] = {};
    PackBits(record, 1020, 8, 0xFF);  // would reach past byte 127
    EXPECT_EQ(record[kRecordLength], 0);
    // A field that ends beyond the record is neither written nor read, so unpacking it gives 0.
    EXPECT_EQ(UnpackBits(record, 1020, 8), 0u);
}

struct RoundTrip {
    int index;
    int32_t value;
    int32_t expected;
};

std::string RoundTripName(const ::testing::TestParamInfo<RoundTrip>& info) {
    // Test names are the field's identifier plus the case's position in the value list, since one
    // field appears in several cases.
    return std::string(ParamIdentifier(info.param.index)) + "_" + std::to_string(info.index);
}

class PackUnpack : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PackUnpack, KeepsTheFieldsBits) {
    const RoundTrip& c = GetParam();
    EffectParams in, out;
    in[c.index] = c.value;
    PackedParams record;
    PackAll(kParamLayout, in, record);
    UnpackAll(kParamLayout, record, out);
    EXPECT_EQ(out[c.index], c.expected);
}

// Expected values are the input cut to the field's width and read back unsigned, so narrow fields
// never come back negative (the 26-bit cutoff colour with its top byte set returns 0x03123456),
// while the 32-bit id fields keep their sign.
INSTANTIATE_TEST_SUITE_P(
    Fields, PackUnpack,
    ::testing::Values(RoundTrip{kLightAngle, 50 * 128 + 25, 6425},          // bottom of the pad
                      RoundTrip{kLightAngle, 16384 + 6425, 6425},           // bits above 13 are lost
                      RoundTrip{kTextureId, int32_t(0x80000001u), int32_t(0x80000001u)},  // all 32 bits
                      RoundTrip{kPatternId, -2, -2},
                      RoundTrip{kShadowIntensity, 255, 255},                // 8 bits
                      RoundTrip{kRadius, 128 + 20, 20},                     // 7 bits
                      RoundTrip{kPreview, 2, 2},
                      RoundTrip{kCutoffColor, CutoffColorValue(225, 217, 202, 2), CutoffColorValue(225, 217, 202, 2)},
                      RoundTrip{kCutoffColor, int32_t(0xFF000000u | 0x123456), 0x03123456},  // 26 bits
                      RoundTrip{kFineCutoff, 2, 2}),
    RoundTripName);

TEST(PackAll, UsesTheLayoutOrderAndLeavesTheTailZero) {
    EffectParams params;
    // Writing -1 sets every bit, so each field's full width shows up as a run of ones in the
    // record.
    for (int i = 0; i < kEffectParamCount; ++i) params[i] = -1;  // every bit of every field set
    PackedParams record;
    PackAll(kParamLayout, params, record);
    // 216 bits from bit 48: bytes 6..32 full, everything after zero.
    for (int i = 6; i <= 32; ++i) EXPECT_EQ(record.bytes[i], 0xFF) << i;
    for (size_t i = 33; i < kRecordBuffer; ++i) EXPECT_EQ(record.bytes[i], 0) << i;
    // Slots 6 and 8 are not packed.
    EffectParams out;
    UnpackAll(kParamLayout, record, out);
    EXPECT_EQ(out[kTextureSelector], 0);
    EXPECT_EQ(out[kPatternSelector], 0);
    // Each field comes back as all ones of its own width: 7 bits give 127, 8 give 255, 14 give
    // 0x3FFF.
    EXPECT_EQ(out[kRadius], 127);
    EXPECT_EQ(out[kShadowIntensity], 255);
    EXPECT_EQ(out[kLightAngle], 0x3FFF);
}

TEST(PackAll, LightAngleFollowsInclination) {
    // Order: radius 7, shadow 8, preview 2, inclination 7, smoothness 7, then lightAngle at bit 79.
    EffectParams params;
    params[kLightAngle] = 1;
    PackedParams record;
    PackAll(kParamLayout, params, record);
    EXPECT_EQ(UnpackBits(record.bytes, 79, 14), 1u);
    params[kLightAngle] = 0;
    params[kTextureId] = 1;
    PackedParams record2;
    PackAll(kParamLayout, params, record2);
    // The texture id's 32 bits start right after the 14-bit angle: 79 + 14 = 93.
    EXPECT_EQ(UnpackBits(record2.bytes, 93, 32), 1u);
}

TEST(UnpackAll, ZeroRecordGivesZeroInEveryPackedSlot) {
    EffectParams params;
    // The fill covers every slot the array holds, so slots the layout skips keep a visible 77.
    for (int i = 0; i < kParamSlotCount; ++i) params[i] = 77;
    PackedParams zero;
    UnpackAll(kParamLayout, zero, params);
    for (int i = 0; i < kEffectParamCount; ++i) {
        if (i == kTextureSelector || i == kPatternSelector)
            EXPECT_EQ(params[i], 77) << i;  // not in the layout, untouched
        else
            EXPECT_EQ(params[i], 0) << i;
    }
}

TEST(SameSettings, IgnoresChecksumKindAndVariant) {
    PackedParams a, b;
    a.bytes[10] = b.bytes[10] = 0x5A;
    // Bytes 0 to 5 hold the checksum, kind and variant, so differences there do not make the
    // settings differ.
    for (int i = 0; i < 6; ++i) b.bytes[i] = uint8_t(0xA0 + i);
    EXPECT_TRUE(SameSettings(a, b));
    // Byte 127, the record's last byte, still counts as a setting.
    b.bytes[127] = 1;
    EXPECT_FALSE(SameSettings(a, b));
    b.bytes[127] = 0;
    b.bytes[200] = 9;  // beyond the record: no meaning
    EXPECT_TRUE(SameSettings(a, b));
}

TEST(Validity, SealedRecordsAreValidAndDamageIsCaught) {
    PackedParams record;
    EffectParams params;
    params[kRadius] = 20;
    params[kLightAngle] = LightAngleValue(10, 40);
    PackAll(kParamLayout, params, record);
    // Sealing writes kind 14 into byte 4, variant 1 into byte 5 and the checksum into bytes 0 to
    // 3.
    record.seal();
    EXPECT_EQ(record.bytes[4], 14);
    EXPECT_EQ(record.bytes[5], 1);
    EXPECT_EQ(record.storedChecksum(), RecordChecksum(record.bytes));
    EXPECT_TRUE(IsValidRecord(record.bytes));

    PackedParams damaged = record;
    damaged.bytes[20] ^= 0x10;
    EXPECT_FALSE(IsValidRecord(damaged.bytes));

    PackedParams wrongKind = record;
    // The checksum is not recomputed here, so the rejection may come from the kind check, the
    // checksum, or both.
    wrongKind.bytes[4] = 15;
    EXPECT_FALSE(IsValidRecord(wrongKind.bytes));

    // The variant byte is checksummed but not itself required to be 1.
    PackedParams otherVariant = record;
    otherVariant.bytes[5] = 2;
    uint32_t sum = RecordChecksum(otherVariant.bytes);
    // The checksum is stored low byte first in bytes 0 to 3, so this re-seals the record by hand.
    for (int i = 0; i < 4; ++i) otherVariant.bytes[i] = uint8_t(sum >> (8 * i));
    EXPECT_TRUE(IsValidRecord(otherVariant.bytes));

    // Bytes past 128 are not checksummed.
    PackedParams tail = record;
    tail.bytes[130] = 1;
    EXPECT_TRUE(IsValidRecord(tail.bytes));
}

TEST(Identifiers, RoundTrip) {
    for (int i = 0; i < kEffectParamCount; ++i) EXPECT_EQ(ParamIndexFromIdentifier(ParamIdentifier(i)), i);
    EXPECT_STREQ(ParamIdentifier(kLightAngle), "lightAngle");
    EXPECT_EQ(ParamIndexFromIdentifier("nonsense"), -1);
    // A slot number past the table has no identifier.
    EXPECT_EQ(ParamIdentifier(24), nullptr);
}

}  // namespace
}  // namespace velquor
