#pragma once
// The continue selector: one whole filter run, from the parameter store to the final render over the host's image.
#include <windows.h>

#include <cstdint>

#include "host/filter_record.h"
#include "ui/main_dialog/main_dialog.h"

namespace velquor {

// Shows the dialog of a run and returns the run's result (0 apply, -128 cancel, -108 a failed preview).
typedef int16_t (*MainDialogRunner)(const MainDialogRun& run);

// Replaces the dialog (tests answer without a window); nullptr restores RunMainDialog. Returns the one before.
MainDialogRunner SetMainDialogRunner(MainDialogRunner runner);

// Runs the filter over record for the planes the start selector chose (g_run.planes): creates the run's objects,
// shows the dialog owned by owner with module's resources, renders the whole image when the user applies, destroys
// everything again (the engine's worker threads included) and returns the result code. The rectangles are cleared
// only on success, which tells the host the filter is done.
int16_t ContinueSelector(FilterRecord* record, HMODULE module, HWND owner);

}  // namespace velquor
