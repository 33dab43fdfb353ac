#pragma once
#include <cstdint>

#include "engine/param_table.h"

namespace velquor {

// One field of the packed record: which slot, and how many bits it takes.
struct ParamField {
    uint8_t index;
    uint8_t bits;
};

constexpr uint8_t kLayoutEnd = 255;

// Pairs of the packing table, the end marker included.
constexpr int kParamLayoutLength = StoredParamCount() + 1;

struct ParamLayoutPairs {
    ParamField pairs[kParamLayoutLength];
};

// The parameter table's rows that have bits, in the table's order, then the end marker.
constexpr ParamLayoutPairs ParamLayoutFromTable() {
    ParamLayoutPairs layout{};
    int k = 0;
    for (const ParamInfo& info : kParamTable)
        if (info.bits > 0) layout.pairs[k++] = ParamField{uint8_t(info.slot), info.bits};
    layout.pairs[k] = ParamField{kLayoutEnd, 0};
    return layout;
}

inline constexpr ParamLayoutPairs kParamLayoutPairs = ParamLayoutFromTable();

// The packing table, in record order, ended by {255, 0}. Presets stored by earlier runs depend on this exact order.
inline constexpr const ParamField (&kParamLayout)[kParamLayoutLength] = kParamLayoutPairs.pairs;

// Packed fields start at this bit of the record (after checksum, kind byte and variant byte).
constexpr int kPackedFirstBit = 48;

}  // namespace velquor
