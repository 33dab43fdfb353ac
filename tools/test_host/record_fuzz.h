#pragma once
// Record fuzzing: many runs of the module in one process, each over a filter record drawn at random from a seed:
// picture sizes (mostly up to 600 a side, now and then up to 5000 in one direction, 1 x N and N x 1 among them),
// planes 0-8, filter cases 0-9, padded rows, output strides, masks, callbacks and the colour picker present or
// not, missing buffers, a parameters handle that is absent, foreign, damaged or the last run's, and a host that is
// wrong about its own record (an image size its document does not have, strides shorter than a row). Every run must end with a result code that fits the record (0 or -128 for a record
// the module can work on, an error for one it cannot), without a crash, a write outside the output or into its row
// padding, a change to the input, or a thread left running; after all runs the process must hold what it held
// halfway through.
#include <windows.h>

#include <cstdint>
#include <string>

#include "tools/test_host/host_options.h"
#include "tools/test_host/png_files.h"

namespace testhost {

// One run's record, drawn from a generator; `options` carries the record's oddities for the selector run.
struct FuzzRecord {
    HostOptions options;
    Picture picture, mask;
    bool hasMask = false;
    bool workable = false;   // a record the module can render: its result must be 0 (or -128 after an abort)
    bool badDepth = false;   // a depth field the module refuses (-30101 from the start selector)
    std::string summary;     // one line that names what was drawn
};

// The record of run `index` (from 0) for `seed`: the same on every build and every architecture.
FuzzRecord DrawFuzzRecord(uint64_t seed, int index, const HostOptions& base);

// Runs base.fuzzRecords records from base.seed against base.module; returns 0 when every run behaved, else the first
// failing run's status (kExitRuleBroken for a result that does not fit its record or a leak).
int RunRecordFuzz(const HostOptions& base, HWND owner);

}  // namespace testhost
