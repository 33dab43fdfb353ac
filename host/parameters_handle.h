#pragma once
// The host's `parameters` handle: read and written through the host's handle procedures when the record offers them,
// else as a movable block of the Windows global allocator, the interface's convention on Windows. Without handle
// procedures only a block of ours is read or rewritten; any other value is treated as no handle and left to the host,
// never freed.
#include <cstdint>
#include <vector>

#include "host/filter_record.h"

namespace velquor {

// At most this much of a handle is read: more than any block of ours, and a bound on what a wrong handle costs.
constexpr int32_t kParametersReadMax = 64 * 1024;

// The handle's bytes (at most kParametersReadMax); empty for no handle, an empty one or one that cannot be read.
std::vector<uint8_t> ReadParametersHandle(const FilterRecord* record);

// Puts bytes into the handle: the host's handle resized through its procedures (a new one, the old disposed of,
// when it cannot be), else a block of ours rewritten in place, or a new block. False when no memory could be had;
// the record's handle is then unchanged.
bool WriteParametersHandle(FilterRecord* record, const std::vector<uint8_t>& bytes);

}  // namespace velquor
