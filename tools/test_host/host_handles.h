#pragma once
// The host's memory for the module: handle procedures (blocks the host allocates, resizes, locks and disposes of,
// and checks: a handle that is not one of its own is reported, never dereferenced), and the `parameters` handle as
// hosts keep it between runs. Three habits of real hosts:
// - photoshop: keeps the handle in the process from run to run and offers handle procedures;
// - repeat-bytes: a fresh record each run, the handle filled again from the bytes it held after the last run that
//   succeeded (Paint.NET's filter host);
// - forgetful: no handle kept and no handle procedures (IrfanView, GIMP's bridge);
// - global-keeper: no handle procedures, the handle the module left (a block of the global allocator) kept in the
//   process from run to run, the module unloaded between them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/test_host/host_filter_record.h"

namespace testhost {

enum class HostStyle { kForgetful, kPhotoshop, kRepeatBytes, kGlobalKeeper };

// The procedures the record offers (photoshop, repeat-bytes).
HandleProcs* HostHandleProcs();

// Whether a pointer is a live handle of the host's own procedures.
bool IsHostHandle(void* handle);
// A new host handle holding bytes.
void* NewHostHandle(const std::vector<uint8_t>& bytes);
// The bytes of a handle: the host's own, or a block of the global allocator; empty for anything else.
std::vector<uint8_t> HandleBytes(void* handle);
// Disposes of a handle the module left: the host's own, or a global block.
void DisposeAnyHandle(void* handle);

// Problems seen by the procedures since the last call (a handle that was not the host's, a double dispose).
std::vector<std::string> TakeHandleProblems();

// The `parameters` handle to give the next run of this style, and what to keep after a run with that result.
void* ParametersForRun(HostStyle style);
void KeepParametersAfterRun(HostStyle style, void* handle, bool succeeded);

// Replaces what the host keeps with bytes of the caller's choice (a test of handles the module must not trust).
void SetKeptParameters(HostStyle style, const std::vector<uint8_t>& bytes);

// A `parameters` value a host without handle procedures may leave that is no block of the module's: memory of the
// host's own heap, a pointer into its data (shaped as a movable handle), a handle it has freed, a small block of the
// global allocator of its own. Each is filled with bytes (the kept parameters, or a pattern).
enum class ForeignParameters { kNone, kHostHeap, kHostData, kFreed, kSmallGlobal };

// The value for a run, made afresh.
void* MakeForeignParameters(ForeignParameters kind, const std::vector<uint8_t>& bytes);
// After the run: what the module did to the host's memory ("" when it is as it was and still the host's); the
// memory is then released.
std::string ReleaseForeignParameters();

}  // namespace testhost
