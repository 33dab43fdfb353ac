#pragma once
// A scripted run: the start selector plays the host's descriptor into the run state, the continue selector asks which
// settings to open or render and hands the applied ones back for the host to record. Hosts without scripting
// parameters see the filter as before: only the remembered settings and the parameters selector's mark decide.
#include <cstdint>

#include "engine/packed_params.h"
#include "host/filter_record.h"
#include "host/run_decision.h"
#include "host/run_state.h"

namespace velquor {

// Reads and disposes of the host's descriptor (if any) into run: its settings on top of the remembered ones (or the
// default preset's), and whether it read without a fault. Returns 0, or the error that ends the run when it cannot
// go on: a wrong descriptor played silently (-30904 with the reason in the record's error string when the record has
// one, else -50).
int16_t PlayOfferedDescriptor(FilterRecord* record, RunState& run);

// The decision for the run as the selectors left it, and the settings it names (nullptr: the default preset).
RunDecision DecisionFor(const RunState& run);
const PackedParams* SettingsFor(const RunState& run, const RunDecision& decision);

// After Apply: the applied settings as a new descriptor for the host's recording, when it records.
void RecordAppliedSettings(FilterRecord* record, const PackedParams& applied);

}  // namespace velquor
