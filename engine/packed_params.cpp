/*
 * Packs effect parameters into a 128-byte record and checks it. Bytes 0-3 hold a little-endian
 * checksum of the bytes after them, bytes 4 and 5 the kind and variant, and the settings follow
 * from kPackedFirstBit. PackAll and UnpackAll walk a layout of (index, bits) pairs, each field
 * starting where the previous one ended. seal must follow packing so that the checksum covers the
 * final bytes.
 */
#include "engine/packed_params.h"

#include <cstring>

#include "base/checksum.h"

namespace velquor {

namespace {
constexpr int kMaxLayoutPairs = kParamSlotCount;
// Fields never pass the end of the 128-byte record, whatever a layout table says.
constexpr int kRecordBits = int(kRecordLength) * 8;

inline bool FieldFits(int position, int bits) { return position >= 0 && bits >= 0 && position + bits <= kRecordBits; }
}  // namespace

uint32_t PackedParams::storedChecksum() const {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void PackedParams::seal() {
    // Written before summing, so the checksum covers them.
    bytes[4] = kRecordKind;
    bytes[5] = kRecordVariant;
    uint32_t sum = RecordChecksum(bytes);
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(sum >> (8 * i));
}

uint32_t RecordChecksum(const uint8_t* record, size_t length) {
    return length > 4 ? RollingChecksum(record + 4, length - 4) : 0;
}

bool IsValidRecord(const uint8_t* record) {
    uint32_t stored = uint32_t(record[0]) | uint32_t(record[1]) << 8 | uint32_t(record[2]) << 16 |
                      uint32_t(record[3]) << 24;
    return stored == RecordChecksum(record) && record[4] == kRecordKind;
}

bool SameSettings(const PackedParams& a, const PackedParams& b) {
    // Skips the checksum, kind and variant bytes.
    return std::memcmp(a.bytes + 6, b.bytes + 6, kRecordLength - 6) == 0;
}

void PackBits(uint8_t* record, int position, int bits, uint32_t value) {
    if (!FieldFits(position, bits)) return;
    for (int i = 0; i < bits; ++i) {
        int p = position + i;
        // Value bit 0 lands at position, and within each byte bits fill from 0x80 down: record
        // position 9 is mask 0x40 of byte 1.
        uint8_t mask = uint8_t(0x80u >> (p & 7));
        // Field bits beyond the 32 of value are written as zero.
        bool set = i < 32 && ((value >> i) & 1u);
        if (set)
            record[p >> 3] |= mask;
        else
            record[p >> 3] &= uint8_t(~mask);
    }
}

uint32_t UnpackBits(const uint8_t* record, int position, int bits) {
    // A field outside the record reads as 0, and PackBits writes nothing there.
    if (!FieldFits(position, bits)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < bits && i < 32; ++i) {
        int p = position + i;
        if (record[p >> 3] & (0x80u >> (p & 7))) value |= 1u << i;
    }
    return value;
}

void PackAll(const ParamField* layout, const EffectParams& params, PackedParams& record) {
    int position = kPackedFirstBit;
    // An index past the slots is skipped, but its bits still advance the position, keeping later
    // fields in place.
    for (int k = 0; k < kMaxLayoutPairs && layout[k].index != kLayoutEnd; ++k) {
        if (layout[k].index < kParamSlotCount)
            PackBits(record.bytes, position, layout[k].bits, uint32_t(params[layout[k].index]));
        position += layout[k].bits;
    }
}

void UnpackAll(const ParamField* layout, const PackedParams& record, EffectParams& params) {
    int position = kPackedFirstBit;
    for (int k = 0; k < kMaxLayoutPairs && layout[k].index != kLayoutEnd; ++k) {
        if (layout[k].index < kParamSlotCount)
            params[layout[k].index] = int32_t(UnpackBits(record.bytes, position, layout[k].bits));
        position += layout[k].bits;
    }
}

}  // namespace velquor
