#pragma once
// One run of the filter as an editor performs it: load the module, read its property list, find the entry point,
// call the selectors in order over a filter record, write the result, unload.
#include <windows.h>

#include <string>

#include "tools/test_host/host_filter_record.h"
#include "tools/test_host/host_options.h"
#include "tools/test_host/pipl_reader.h"
#include "tools/test_host/png_files.h"

namespace testhost {

// Exit statuses of the host (also printed in its usage text).
enum ExitStatus : int {
    kExitResultOk = 0,
    kExitCancelled = 1,      // result -128
    kExitOutOfMemory = 2,    // result -108
    kExitBadParameters = 3,  // result -1
    kExitOtherResult = 4,    // any other result code
    kExitUsage = 64,
    kExitModule = 65,        // the module cannot be loaded or has no such entry point
    kExitPipl = 66,          // property list missing or refused
    kExitPicture = 67,       // a picture or an action's file cannot be read or written, or an action failed
    kExitHostMemory = 68,    // the host cannot allocate the document or a buffer
    kExitRuleBroken = 69,    // the module wrote past a buffer, changed its input, never ended, left a thread...
    kExitUnexpected = 70,    // a result other than --expect
    kExitCrash = 71,         // an exception nobody handled
    kExitTimeout = 72,       // the dialog outlived --timeout
    kExitMonkey = 73,        // a monkey run failed one of its checks
    kExitDpi = 74,           // the host's window is not at the DPI --dpi asked for
};

int StatusForResult(int16_t result);

struct RunInputs {
    Picture picture;
    Picture mask;
    bool hasMask = false;
};

// Reads the case's pictures. Returns 0 or kExitPicture after printing why.
int LoadInputs(const HostOptions& options, RunInputs& inputs);

// A loaded module whose property list names a filter entry point of this architecture.
struct LoadedFilter {
    HMODULE module = nullptr;
    FilterDescription filter;
    EntryPoint entry = nullptr;
};

// Loads the module and reads its property list; 0, or kExitModule / kExitPipl after printing why.
int LoadFilter(const HostOptions& options, LoadedFilter& loaded);
void UnloadFilter(const HostOptions& options, LoadedFilter& loaded);

// Performs run number `run` (from 1) and returns its exit status: with `kept`, in that module (loaded first if it is
// not), as an editor that keeps its filters loaded; without, loaded for this run and unloaded after it.
int RunFilter(const HostOptions& options, const RunInputs& inputs, HWND owner, int run, LoadedFilter* kept);

}  // namespace testhost
