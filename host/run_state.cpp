#include "host/run_state.h"

#include "host/record_geometry.h"
#include "host/sample_depth.h"

namespace velquor {

RunState g_run;

void BeginMenuRun(RunState& run) {
    run = RunState();
    run.parametersAsked = true;
}

void AfterSelector(RunState& run, short selector, int16_t result) {
    const bool ended = selector == kSelectorFinish ||
                       ((selector == kSelectorStart || selector == kSelectorContinue) && result != kResultOk);
    if (ended) run = RunState();
}

int PlanesToProcess(int offered, int filterCase) {
    if (offered > 4) return 4;
    if (offered == 3 && (filterCase == 4 || filterCase == 5)) return 4;
    return offered;
}

int16_t StartSelector(FilterRecord* record) {
    g_run.planes = 0;
    if (!record || record->planes < 3) return kResultBadPlanes;
    // 8- and 16-bit documents; any other depth is refused before anything is asked of the host.
    if (SampleDepthOf(*record) == 0) return kResultBadMode;
    g_run.planes = PlanesToProcess(record->planes, record->filterCase);
    ClaimBigDocument(record);
    const Point32 size = ImageSizeOf(*record);
    const Rect32 whole = {0, 0, size.v, size.h};
    RequestRects(record, whole, whole, record->haveMask ? whole : Rect32{0, 0, 0, 0});
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = int16_t(g_run.planes - 1);
    return kResultOk;
}

}  // namespace velquor
