#pragma once
#include <cstdint>

#include "engine/packed_params.h"
#include "host/filter_record.h"

namespace velquor {

// Process-wide state of the filter run in progress (the host runs one filter call at a time).
struct RunState {
    int planes = 0;          // planes to process, from the start selector; 0 until it accepts a record
    void* owner = nullptr;   // the host's window of the current call (owner of the dialog), or none
    // The parameters selector began this run: the user chose the filter from its menu (a repeat, an action or a
    // script skips it), so the dialog shows whatever the host remembered.
    bool parametersAsked = false;
    // Settings of an earlier run that the host kept in the record's `parameters` handle (read by the start selector).
    bool hasRemembered = false;
    PackedParams remembered;
    // A descriptor the host's action or script handed to the start selector (host/script_play.h), how the host wants
    // it played (PlayInfo of host/run_decision.h), and the settings it gave when it read without a fault.
    bool descriptorOffered = false;
    bool descriptorValid = false;
    int playInfo = 1;
    PackedParams described;
};

extern RunState g_run;

// The parameters selector: the user chose the filter from its menu. A run begins here, with nothing of an earlier one.
void BeginMenuRun(RunState& run);

// After a selector of the run: the finish selector, or a start or continue that ended with an error (the host calls
// nothing more for that run: a refused record, a cancel), ends the run, so that the next one starts from a clean state.
void AfterSelector(RunState& run, short selector, int16_t result);

// Planes to process for what the host offers: 4 when it offers more than 4, or 3 in an editable-transparency case.
int PlanesToProcess(int offered, int filterCase);

// The start selector: checks the planes and the depth (host/sample_depth.h) and requests the whole image. Returns the result code; a refused record
// leaves no planes to process, so that a continue call for it is refused as well.
int16_t StartSelector(FilterRecord* record);

}  // namespace velquor
