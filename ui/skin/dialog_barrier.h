#pragma once
// The one exception barrier of our dialog procedures. Nothing may unwind through the dialog manager's frames (they
// cannot be unwound, and an exception that leaves the host's call ends the editor): whatever fails in a handler is
// caught at the window procedure, the device contexts the skin's paint cycle or mouse dispatch held are released,
// the dialog's own way of ending runs, and the user is told in one message why the window closed.
#include <windows.h>

#include <exception>
#include <new>
#include <type_traits>

namespace velquor {

class DialogSkin;

// Whether the barrier tells the user itself, or the dialog's caller reports the ending (the installer's program).
enum class FailureReport { Message, ByCaller };

// Releases what `skin` held for the failed call, runs `end` (the dialog's EndDialog or its own closing) and reports
// `reason`. Never throws; a second failure while the report is shown is ended without another message.
void EndFailedDialog(HWND window, DialogSkin* skin, const char* reason, void (*end)(HWND, void*), void* data,
                     FailureReport report) noexcept;

// Calls `dispatch()` and answers its result; on an exception ends the dialog with `end(window)` and answers TRUE.
template <typename Dispatch, typename End>
INT_PTR DialogBarrier(HWND window, DialogSkin* skin, Dispatch&& dispatch, End&& end,
                      FailureReport report = FailureReport::Message) noexcept {
    auto run = [](HWND w, void* data) { (*static_cast<std::remove_reference_t<End>*>(data))(w); };
    void* data = const_cast<void*>(static_cast<const void*>(&end));
    try {
        return dispatch();
    } catch (const std::bad_alloc&) {
        EndFailedDialog(window, skin, "there is not enough memory", run, data, report);
    } catch (const std::exception& e) {
        EndFailedDialog(window, skin, e.what(), run, data, report);
    } catch (...) {
        EndFailedDialog(window, skin, "an unexpected error", run, data, report);
    }
    return TRUE;
}

// The ending most dialogs need: EndDialog with `result`.
inline auto EndWith(INT_PTR result) {
    return [result](HWND window) { EndDialog(window, result); };
}

}  // namespace velquor
