// The module's exported entry point and its load-time entry.
#include <windows.h>

#include <cstdint>

#include "host/filter_record.h"
#include "host/run_state.h"

namespace velquor {
HMODULE g_moduleHandle = nullptr;
}

using namespace velquor;

extern "C" __declspec(dllexport) void ENTRYPOINT(short selector, void* record, intptr_t* data, short* result) {
    (void)data;
    int16_t code = kResultOk;
    switch (selector) {
        case kSelectorStart:
            code = StartSelector(static_cast<FilterRecord*>(record));
            break;
        default:
            break;
    }
    if (result) *result = code;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_moduleHandle = instance;
    return TRUE;
}
