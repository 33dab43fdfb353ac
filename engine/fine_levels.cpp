/*
 * Builds at compile time the 32769-entry table behind FineLevel16; each lookup clamps the sample
 * first.
 */
#include "engine/fine_levels.h"

#include "base/sample_range.h"

namespace velquor {

namespace {
struct FineLevelTable {
    uint16_t v[kHostSample16Max + 1];
    constexpr FineLevelTable() : v() {
        for (int level = 0; level < 255; ++level) {
            const int lo = HostSample16From8(uint8_t(level)), hi = HostSample16From8(uint8_t(level + 1));
            const int span = hi - lo;
            // Sample lo gets exactly 256 x level, and the rest of the span rises by rounded
            // fractions of 256.
            for (int s = lo; s < hi; ++s)
                v[s] = uint16_t(kFineLevelSteps * level + (kFineLevelSteps * (s - lo) + span / 2) / span);
        }
        // The loop never reaches the top sample.
        v[kHostSample16Max] = uint16_t(kFineLevelSteps * 255);
    }
};
constexpr FineLevelTable kTable;
}  // namespace

const uint16_t* const kFineLevel16 = kTable.v;

uint16_t FineLevel16(uint16_t v) { return kFineLevel16[ClampHostSample16(v)]; }

}  // namespace velquor
