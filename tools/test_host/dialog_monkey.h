#pragma once
// --monkey N --seed S: N runs of the filter, each opening the dialog and doing a seeded random sequence of user
// actions on it (tools/test_host/monkey_*), then applying or cancelling. Every run must end with the result a user
// expects, leave no window open and no thread running; an applied run prints the settings it applied (a preset
// record `velquor render --preset-file` reads) beside its output picture; after the runs the process holds no more
// objects, handles, threads or memory than after the first ones.
#include <windows.h>

#include "tools/test_host/host_options.h"

namespace testhost {

// Returns 0 when every run passed its checks, kExitMonkey when one did not (each fault is named in the log with the
// run's actions), or the status of inputs that could not be read.
int RunMonkey(const HostOptions& options, HWND owner);

}  // namespace testhost
