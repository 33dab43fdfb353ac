#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/effect_params.h"
#include "engine/param_layout.h"

namespace velquor {

constexpr size_t kRecordLength = 128;   // what is checksummed, compared, stored and exported
constexpr size_t kRecordBuffer = 256;   // what is copied and kept in history snapshots
constexpr uint8_t kRecordKind = 14;
constexpr uint8_t kRecordVariant = 1;

// A parameter record in its 256-byte buffer; only the first 128 bytes carry meaning.
struct PackedParams {
    uint8_t bytes[kRecordBuffer] = {};

    uint32_t storedChecksum() const;
    // Sets the kind and variant bytes and the checksum, as writers of stored records do.
    void seal();
};

// Checksum of a record over bytes 4 .. length-1 (length is always 128).
uint32_t RecordChecksum(const uint8_t* record, size_t length = kRecordLength);

// A record read from outside is valid when its checksum matches and its kind byte is 14.
bool IsValidRecord(const uint8_t* record);

// Two records hold the same settings when bytes 6..127 are equal.
bool SameSettings(const PackedParams& a, const PackedParams& b);

// Bit p lies in byte p/8 under mask 0x80 >> (p%8); a field stores its value's least significant bit first.
void PackBits(uint8_t* record, int position, int bits, uint32_t value);
uint32_t UnpackBits(const uint8_t* record, int position, int bits);

// Walks a layout table (at most 150 pairs, until the end marker) from bit 48.
void PackAll(const ParamField* layout, const EffectParams& params, PackedParams& record);
void UnpackAll(const ParamField* layout, const PackedParams& record, EffectParams& params);

}  // namespace velquor
