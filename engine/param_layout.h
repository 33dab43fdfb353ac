#pragma once
#include <cstdint>

namespace velquor {

// One field of the packed record: which slot, and how many bits it takes.
struct ParamField {
    uint8_t index;
    uint8_t bits;
};

constexpr uint8_t kLayoutEnd = 255;

// The packing table, in record order, ended by {255, 0}. Presets stored by earlier runs depend on this exact order.
extern const ParamField kParamLayout[];

// Packed fields start at this bit of the record (after checksum, kind byte and variant byte).
constexpr int kPackedFirstBit = 48;

}  // namespace velquor
