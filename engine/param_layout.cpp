#include "engine/param_layout.h"

#include "engine/packed_params.h"

namespace velquor {

namespace {

constexpr int PackedBits() {
    int bits = 0;
    for (int k = 0; kParamLayout[k].index != kLayoutEnd; ++k) bits += kParamLayout[k].bits;
    return bits;
}

// The packers walk at most kParamSlotCount pairs and never write past the record.
static_assert(kParamLayoutLength <= kParamSlotCount, "the packers would stop before the end marker");
static_assert(kPackedFirstBit + PackedBits() <= int(kRecordLength) * 8, "the packed fields overrun the record");

}  // namespace

}  // namespace velquor
