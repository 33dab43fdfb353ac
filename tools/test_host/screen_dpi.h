#pragma once
// Running the module's dialog on a scaled screen, as an editor that is per-monitor DPI aware does (--dpi N).
//
// Wine takes the system DPI from the prefix's LogPixels value (REG_DWORD in HKCU\Control Panel\Desktop) when a
// process starts, so the value must be N before this process starts: the host sets it, runs itself again and puts
// the old value back when that run ends. Wine 8 gives every monitor the system DPI. Wine 10 gives a per-monitor
// aware window its monitor's DPI, which is that of the monitor's display source: the system DPI of the desktop
// process when it listed the displays (at the wineserver's start), kept as "Dpi" in the source's key
// HKLM\System\CurrentControlSet\Hardware Profiles\Current\System\CurrentControlSet\Control\Video\{GPU}\Sources\NAME
// and read from there by every process that starts later. The host sets and restores those values with LogPixels.
// Windows itself has neither (the DPI is the monitor's); there the option only sets the awareness context.
#include <windows.h>

#include <string>

namespace testhost {

// Makes the process run at `dpi`. When the prefix's LogPixels is `dpi` already (an absent value counts as 96) and so is
// every display source's DPI, returns -1 and this process goes on. Otherwise sets them, runs this program again with
// the same command line, the same standard handles and the same environment, waits for it, restores the old values
// (or removes LogPixels when there was none), also when that run failed or crashed, and returns its exit status. A value that cannot be set or a run
// that cannot be started: a message and kExitDpi.
int RestartAtDpi(int dpi);

// Sets this thread's DPI awareness context to per-monitor v2, or to per-monitor v1 when the system refuses v2 (Wine 8
// refuses it with error 87), through SetThreadDpiAwarenessContext from user32 (looked up at run time). Returns what
// took, for the log: "per-monitor v2", "per-monitor v1 (v2 refused: error 87)", or why neither did.
std::string EnterPerMonitorAwareness();

// GetDpiForWindow (looked up at run time); 0 where user32 lacks it.
UINT WindowDpi(HWND window);

}  // namespace testhost
