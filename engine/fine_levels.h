#pragma once
// The 8-bit level of a 16-bit host sample in 1/256 of a level, for the 16-bit render's fine heights: linear between
// the 16-bit samples of consecutive 8-bit levels (HostSample16From8), so that those samples give exactly 256 x their
// level and the values between them climb in steps of about two. A plain scale (v x 255 x 256 / 32768) would put the
// samples of exact 8-bit levels up to one unit off their level, because those samples are rounded.
#include <cstdint>

namespace velquor {

constexpr int kFineLevelSteps = 256;  // fine units per 8-bit level

// v in 0..32768 (samples above 32768 are read as 32768 first); 0..255 x 256.
uint16_t FineLevel16(uint16_t v);

// The table behind FineLevel16, 32769 entries, for the row kernels.
extern const uint16_t* const kFineLevel16;

}  // namespace velquor
