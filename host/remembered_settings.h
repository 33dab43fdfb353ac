#pragma once
// The settings a run leaves in the host's `parameters` handle, so that the host's "repeat last filter" and the next
// run find them: a small header of our own (a tag, a format version, the record's length) and the packed record of
// the applied settings with its checksum. Anything else in the handle (another filter's data, a short or damaged
// block, a newer format) is not ours and is never trusted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/packed_params.h"

namespace velquor {

constexpr uint8_t kRememberedTag[4] = {'V', 'q', 'S', 't'};
constexpr uint16_t kRememberedVersion = 1;
constexpr size_t kRememberedHeaderSize = 8;  // tag, version (16-bit little-endian), record length (16-bit)
constexpr size_t kRememberedSize = kRememberedHeaderSize + kRecordLength;

// The handle's bytes for the applied settings.
std::vector<uint8_t> EncodeRememberedSettings(const PackedParams& record);

// The record in a handle's bytes, when they hold ours: our tag, this version, a record of this effect with a correct
// checksum. Bytes after the block are ignored (hosts may hand back a block rounded up to their allocation size).
bool DecodeRememberedSettings(const uint8_t* data, size_t size, PackedParams& record);

}  // namespace velquor
