#pragma once
// Timings of the module's dialog for benchmarks (--bench): from the continue selector's call to the first moment
// the dialog is idle after its first paint (the first preview on screen), and from a scripted click to the next
// idle moment (a click or drag, and its new preview). The modal loop tells its owner, the host's window, when it is idle
// (WM_ENTERIDLE); paints are seen by a message hook of the host's thread.
#include <windows.h>

namespace testhost {

class DialogTiming {
public:
    static void Start(HWND owner);  // at the continue call; arms the hook
    static void Stop();             // after the continue call
    static void OnClick();          // a scripted click or drag was posted
    static void OnIdle();           // the owner received WM_ENTERIDLE
    static bool Active();
};

}  // namespace testhost
