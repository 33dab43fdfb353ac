// The module's exported entry point and its load-time entry.
#include <windows.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>
#if __has_include(<pthread.h>)
#include <pthread.h>
#endif

#include "host/continue_selector.h"
#include "host/filter_record.h"
#include "host/parameters_handle.h"
#include "host/remembered_settings.h"
#include "host/run_state.h"
#include "host/script_play.h"
#include "ui/dialogs/about_box.h"
#include "ui/skin/skin_resources.h"

namespace velquor {
HMODULE g_moduleHandle = nullptr;
}

using namespace velquor;

namespace {

#ifdef VELQUOR_ENTRY_FAULTS
// Only in the test copy of the module (tests/host): selectors whose work fails inside, as a request for more memory
// than there is or a defect would, to show that the entry point turns every exception into a result code.
// The test copy's dialog answers without a window, with the code a test selector sets (from the data word); another
// test selector hands back the owner window the last dialog was given, another how many dialogs were shown.
enum : short {
    kSelectorFailAllocation = 0x7F01,
    kSelectorFailOther = 0x7F02,
    kSelectorSetDialogAnswer = 0x7F03,
    kSelectorLastDialogOwner = 0x7F04,
    kSelectorDialogsShown = 0x7F05,
};

size_t LargerThanAnyHeap() { return ~size_t(0) - 0xFFFF; }  // the whole address space but 64 KiB

int16_t g_dialogAnswer = kResultOk;
HWND g_lastDialogOwner = nullptr;
intptr_t g_dialogsShown = 0;
int16_t AnswerWithoutWindow(const MainDialogRun& run) {
    g_lastDialogOwner = run.owner;
    ++g_dialogsShown;
    return g_dialogAnswer;
}
const bool g_dialogReplaced = (SetMainDialogRunner(AnswerWithoutWindow), true);
#endif

// The host's window: the first field of the platform record, which the about record and the filter record lead to.
HWND OwnerWindow(short selector, void* record) {
    if (!record) return nullptr;
    const PlatformData* platform = selector == kSelectorAbout ? static_cast<AboutRecord*>(record)->platformData
                                                              : static_cast<FilterRecord*>(record)->platformData;
    return platform ? static_cast<HWND>(platform->hwnd) : nullptr;
}

int16_t RunSelector(short selector, void* record, intptr_t* data) {
    (void)data;
    g_run.owner = OwnerWindow(selector, record);
    switch (selector) {
        case kSelectorAbout:
            // Only the host's window: the about record is left as it came.
            ShowAboutBox(g_moduleHandle, static_cast<HWND>(g_run.owner));
            return kResultOk;
        case kSelectorParameters:
            BeginMenuRun(g_run);
            return kResultOk;
        case kSelectorStart: {
            // What the host kept from an earlier run; anything that is not a block of ours counts as nothing.
            FilterRecord* filter = static_cast<FilterRecord*>(record);
            const std::vector<uint8_t> kept = ReadParametersHandle(filter);
            g_run.hasRemembered = DecodeRememberedSettings(kept.data(), kept.size(), g_run.remembered);
            // An action's or a script's descriptor, read (and disposed of) whatever the start gives.
            const int16_t played = PlayOfferedDescriptor(filter, g_run);
            const int16_t started = StartSelector(filter);
            return started != kResultOk ? started : played;
        }
        case kSelectorFinish:
            return kResultOk;
        case kSelectorContinue:
            return ContinueSelector(static_cast<FilterRecord*>(record), g_moduleHandle,
                                    static_cast<HWND>(g_run.owner));
#ifdef VELQUOR_ENTRY_FAULTS
        case kSelectorSetDialogAnswer:
            g_dialogAnswer = data ? int16_t(*data) : int16_t(kResultOk);
            return kResultOk;
        case kSelectorLastDialogOwner:
            if (data) *data = reinterpret_cast<intptr_t>(g_lastDialogOwner);
            return kResultOk;
        case kSelectorDialogsShown:
            if (data) *data = g_dialogsShown;
            return kResultOk;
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
    // No exception may leave the module: the host's frames cannot unwind it, and an unhandled one ends its process.
    int16_t code = kResultOk;
    try {
        code = RunSelector(selector, record, data);
    } catch (const std::bad_alloc&) {
        code = kResultOutOfMemory;
    } catch (...) {
        // Anything else is a defect of ours. It is reported as -108 too: every host knows that code, tells the user
        // the command could not be completed and leaves the image as it was, where an unknown code may show nothing.
        code = kResultOutOfMemory;
    }
    // A run that ends here, however it ends, leaves nothing to the next one.
    AfterSelector(g_run, selector, code);
    if (result) *result = code;
}

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __freeres() noexcept;  // the C++ runtime's own memory (its emergency exception pool), for leak checkers
}
#endif

#if defined(__WINPTHREADS_VERSION)
// The threading library linked into the module keeps a record (a thread handle, an event, a lock) for every thread
// that is not its own as soon as that thread touches thread-local storage, as the C++ runtime does when it throws or
// first initialises a static. It frees such a record when the thread ends (its thread-detach callback) but not when
// the module is unloaded, so the host's thread, which outlives the module, would keep three handles per load. The
// callback is the library's only way to free the record; the module calls it for the unloading thread itself.
extern "C" const PIMAGE_TLS_CALLBACK __xl_f;
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) g_moduleHandle = instance;
    // Hosts unload the module between filter runs (FreeLibrary: reserved is null) and load it again: what the module
    // keeps for its lifetime goes with it, so that repeated runs leave the host's process as they found it. At process
    // exit (reserved non-null) nothing needs freeing.
    if (reason == DLL_PROCESS_DETACH && !reserved) {
        ReleaseSkinResources();
#if defined(__GLIBCXX__)
        __gnu_cxx::__freeres();
#endif
#if defined(__WINPTHREADS_VERSION)
        if (__xl_f) __xl_f(instance, DLL_THREAD_DETACH, nullptr);
#endif
    }
    return TRUE;
}
