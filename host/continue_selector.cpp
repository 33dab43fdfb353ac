#include "host/continue_selector.h"

#include "host/descriptor_procs.h"
#include "host/filter_run.h"
#include "host/parameters_handle.h"
#include "host/record_geometry.h"
#include "host/remembered_settings.h"
#include "host/run_state.h"
#include "host/script_play.h"

namespace velquor {

namespace {
MainDialogRunner g_dialogRunner = RunMainDialog;

struct DialogWindow {
    HMODULE module;
    HWND owner;
};

int16_t ShowMainDialog(const FilterRunObjects& objects, void* context) {
    const DialogWindow& window = *static_cast<const DialogWindow*>(context);
    MainDialogRun run;
    run.module = window.module;
    run.owner = window.owner;
    run.store = objects.store;
    run.engine = objects.engine;
    run.library = objects.library;
    run.surfaceSlot = objects.surfaceSlot;
    run.backgroundSlot = objects.backgroundSlot;
    run.viewerSlot = objects.viewerSlot;
    run.openingRecord = objects.openingRecord;
    return g_dialogRunner(run);
}
}  // namespace

MainDialogRunner SetMainDialogRunner(MainDialogRunner runner) {
    MainDialogRunner previous = g_dialogRunner;
    g_dialogRunner = runner ? runner : RunMainDialog;
    return previous;
}

int16_t ContinueSelector(FilterRecord* record, HMODULE module, HWND owner) {
    DialogWindow window = {module, owner};
    // The start selector told the host already; a host that hands a record of its own to each call learns it again.
    ClaimBigDocument(record);
    RunChoice choice;
    PackedParams applied;
    const RunDecision decision = DecisionFor(g_run);
    if (decision.fail) return kResultParamError;  // the start selector refused the run; a host went on regardless
    choice.remembered = SettingsFor(g_run, decision);
    choice.showDialog = decision.showDialog;
    choice.applied = &applied;
    const int16_t result = RunFilter(record, g_run.planes, ShowMainDialog, &window, choice);
    // The applied settings stay with the host for its "repeat" and the next run; a host without memory for them
    // still has the rendered picture.
    // A host that records actions gets them as a descriptor as well.
    if (result == kResultOk) {
        WriteParametersHandle(record, EncodeRememberedSettings(applied));
        RecordAppliedSettings(record, applied);
    }
    return result;
}

}  // namespace velquor
