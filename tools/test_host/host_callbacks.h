#pragma once
// The host's callbacks in the filter record: abort test, progress report and a colour picker that answers a fixed
// colour. They count their calls so that a run can report what the module asked of the host.
#include <cstdint>

#include "tools/test_host/host_filter_record.h"

namespace testhost {

struct CallbackCounts {
    int progressCalls = 0;
    int32_t lastDone = 0, lastTotal = 0;
    bool progressWentBack = false;  // a report below the one before it within one total
    int abortCalls = 0;
    bool abortAnswered = false;     // abortProc answered true at least once
    int pickerCalls = 0;
    bool pickerBadRecord = false;   // a colour services record of the wrong size or selector
};

// Sets the callbacks' behaviour for the next run and clears the counts: abortProc answers true once abortAfter
// progress calls have been made (never when negative); the picker answers pickerColour (0xRRGGBB).
void ResetCallbacks(int abortAfter, uint32_t pickerColour);
const CallbackCounts& Callbacks();

uint8_t HostAbort();
void HostProgress(int32_t done, int32_t total);
int16_t HostColorServices(ColorServicesInfo* info);

}  // namespace testhost
