// The module's exported entry point and its load-time entry.
#include <windows.h>

#include <cstdint>
#include <new>
#include <stdexcept>

#include "host/filter_record.h"
#include "host/run_state.h"

namespace velquor {
HMODULE g_moduleHandle = nullptr;
}

using namespace velquor;

namespace {

#ifdef VELQUOR_ENTRY_FAULTS
// Only in the test copy of the module (tests/host): selectors whose work fails inside, as a request for more memory
// than there is or a defect would, to show that the entry point turns every exception into a result code.
enum : short { kSelectorFailAllocation = 0x7F01, kSelectorFailOther = 0x7F02 };

size_t LargerThanAnyHeap() { return ~size_t(0) - 0xFFFF; }  // the whole address space but 64 KiB
#endif

int16_t RunSelector(short selector, void* record) {
    switch (selector) {
        case kSelectorStart:
            return StartSelector(static_cast<FilterRecord*>(record));
#ifdef VELQUOR_ENTRY_FAULTS
        case kSelectorFailAllocation: {
            void* block = ::operator new(LargerThanAnyHeap());
            ::operator delete(block);
            return kResultOk;
        }
        case kSelectorFailOther:
            throw std::logic_error("a defect");
#endif
        default:
            return kResultOk;
    }
}

}  // namespace

extern "C" __declspec(dllexport) void ENTRYPOINT(short selector, void* record, intptr_t* data, short* result) {
    (void)data;
    // No exception may leave the module: the host's frames cannot unwind it, and an unhandled one ends its process.
    int16_t code = kResultOk;
    try {
        code = RunSelector(selector, record);
    } catch (const std::bad_alloc&) {
        code = kResultOutOfMemory;
    } catch (...) {
        // Anything else is a defect of ours. It is reported as -108 too: every host knows that code, tells the user
        // the command could not be completed and leaves the image as it was, where an unknown code may show nothing.
        code = kResultOutOfMemory;
    }
    if (result) *result = code;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_moduleHandle = instance;
    return TRUE;
}
