#pragma once
// The filter's settings as the items of a scripting descriptor, and back: one 32-bit integer per parameter the packed
// record keeps, under the key of engine/param_keys.h (texture and pattern ids as their 32 bits). Reading is strict:
// a key of ours with another type or a value outside its parameter's range makes the whole descriptor invalid, so
// that nothing is ever clamped or changed without a word; keys that are not ours are ignored; a parameter the
// descriptor does not name keeps its value from the base settings. No <windows.h>: tested and fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/packed_params.h"

namespace velquor {

// One key of a descriptor as the host lists it: its type, and for integers the value.
struct DescriptorItem {
    uint32_t key = 0;
    uint32_t type = 0;
    int32_t value = 0;  // meaningful for integers only
};

// At most this many keys are read from a descriptor; one with more is refused (a bound on a host's garbage).
constexpr size_t kDescriptorMaxItems = 1024;

// The items for settings, in the parameter table's order.
std::vector<DescriptorItem> EncodeDescriptorItems(const PackedParams& settings);

// The settings a descriptor's items give on top of base (a valid record). True with `out` sealed; false with
// `problem` saying why (the first fault found), `out` then untouched.
bool DecodeDescriptorItems(const DescriptorItem* items, size_t count, const PackedParams& base, PackedParams& out,
                           std::string& problem);

// A four-character code as text for messages: its characters when printable, else 0x-hex.
std::string FourCharText(uint32_t code);

}  // namespace velquor
