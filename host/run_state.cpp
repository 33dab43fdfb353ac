#include "host/run_state.h"

namespace velquor {

RunState g_run;

int PlanesToProcess(int offered, int filterCase) {
    if (offered > 4) return 4;
    if (offered == 3 && (filterCase == 4 || filterCase == 5)) return 4;
    return offered;
}

int16_t StartSelector(FilterRecord* record) {
    g_run.planes = 0;
    if (!record || record->planes < 3) return kResultBadPlanes;
    g_run.planes = PlanesToProcess(record->planes, record->filterCase);
    const Rect16 whole = {0, 0, record->imageSize.v, record->imageSize.h};
    record->inRect = whole;
    record->outRect = whole;
    record->maskRect = record->haveMask ? whole : Rect16{0, 0, 0, 0};
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = int16_t(g_run.planes - 1);
    return kResultOk;
}

}  // namespace velquor
